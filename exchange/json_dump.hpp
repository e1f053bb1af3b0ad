// What the reader took from an exchange file, as JSON, with the field names of the
// records and of TJGdata. Users run it (jwcdump) to see what Jw_cad handed over.
#pragma once

#include <string>

#include "exchange/jgdata.hpp"

namespace vesk {

// The JSON text (UTF-8, one object, ending in a line break). Reals carry 17
// significant digits so that every double reads back exactly.
std::string DumpJson(const TJGdata& jg);

}  // namespace vesk
