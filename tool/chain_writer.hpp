// The writer of a chain: its spans, lowest first, then the overall dimension, each as
// the single dimension is written, between one attribute preamble and one closing text
// type; a line or marker that coincides with one already written is written once.
#pragma once

#include "exchange/jgdata.hpp"
#include "tool/chain.hpp"

namespace vesk {

void WriteChain(const ChainFigure& chain, TJGdata& jg);

}  // namespace vesk
