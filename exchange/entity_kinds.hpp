// The entity kinds as one table: for each kind its code in the order list (the yn of
// TJwwEntNo), its record, the array and the count of TJGdata that hold its entities,
// and the name they have there and in the JSON dump. What every kind does alike
// (releasing and clearing the arrays, appending a record, finding the record an entry
// of the order list names, dumping) walks this table; what a kind does of its own is
// an overload on its record or its row, so a kind without one does not compile.
//
// A new kind: its code in EntKind, its record, its array and count in TJGdata, one
// row here, then its own reading, echo, dump fields and shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "exchange/entity_arrays.hpp"

namespace vesk {

// One row. Each kind's row has a type of its own, so that code can tell kinds apart
// that share a record ("sc" and "se", "so" and "sg").
template <EntKind Code, typename Record>
struct EntityKind {
  static constexpr EntKind kCode = Code;
  using RecordType = Record;

  BlockArray<Record> TJGentities::*list;
  int32_t TJGentities::*count;
  std::string_view name;  // the array's; its count's is the same with "N" added

  BlockArray<Record>& List(TJGentities& g) const { return g.*list; }
  const BlockArray<Record>& List(const TJGentities& g) const { return g.*list; }
  int32_t& Count(TJGentities& g) const { return g.*count; }
  int32_t Count(const TJGentities& g) const { return g.*count; }
};

namespace detail {

// A row whose record type is read off its array.
template <EntKind Code, typename Record>
constexpr EntityKind<Code, Record> KindRow(BlockArray<Record> TJGentities::*list,
                                           int32_t TJGentities::*count, std::string_view name) {
  return {list, count, name};
}

}  // namespace detail

// In code order from 1: the JSON dump writes the arrays in this order.
inline constexpr std::tuple kEntityKinds{
    detail::KindRow<kEntLine>(&TJGentities::EntLine, &TJGentities::EntLineN, "EntLine"),
    detail::KindRow<kEntCircle>(&TJGentities::EntCirc, &TJGentities::EntCircN, "EntCirc"),
    detail::KindRow<kEntArc>(&TJGentities::EntArc, &TJGentities::EntArcN, "EntArc"),
    detail::KindRow<kEntText>(&TJGentities::EntText, &TJGentities::EntTextN, "EntText"),
    detail::KindRow<kEntPoint>(&TJGentities::EntPnt, &TJGentities::EntPntN, "EntPnt"),
    detail::KindRow<kEntMark>(&TJGentities::EntMark, &TJGentities::EntMarkN, "EntMark"),
    detail::KindRow<kEntDim>(&TJGentities::EntDim, &TJGentities::EntDimN, "EntDim"),
    detail::KindRow<kEntBlock>(&TJGentities::EntBlk, &TJGentities::EntBlkN, "EntBlk"),
    detail::KindRow<kEntSolid2>(&TJGentities::EntSld2, &TJGentities::EntSld2N, "EntSld2"),
    detail::KindRow<kEntSolid3>(&TJGentities::EntSld3, &TJGentities::EntSld3N, "EntSld3"),
    detail::KindRow<kEntSolid4>(&TJGentities::EntSld4, &TJGentities::EntSld4N, "EntSld4"),
    detail::KindRow<kEntSolidC>(&TJGentities::EntSldC, &TJGentities::EntSldCN, "EntSldC"),
    detail::KindRow<kEntSolidE>(&TJGentities::EntSldE, &TJGentities::EntSldEN, "EntSldE"),
    detail::KindRow<kEntSolidO>(&TJGentities::EntSldO, &TJGentities::EntSldON, "EntSldO"),
    detail::KindRow<kEntSolidG>(&TJGentities::EntSldG, &TJGentities::EntSldGN, "EntSldG"),
};

inline constexpr size_t kEntityKindCount = std::tuple_size_v<decltype(kEntityKinds)>;

namespace detail {

template <size_t... I>
constexpr bool RowsInCodeOrder(std::index_sequence<I...> /*rows*/) {
  return ((std::tuple_element_t<I, std::remove_const_t<decltype(kEntityKinds)>>::kCode ==
           static_cast<EntKind>(I + 1)) &&
          ...);
}

}  // namespace detail

static_assert(detail::RowsInCodeOrder(std::make_index_sequence<kEntityKindCount>{}),
              "the rows stand in code order from 1");

// The row of kind K.
template <EntKind K>
inline constexpr const auto& kKind = std::get<static_cast<size_t>(K) - 1>(kEntityKinds);

// The type of kind K's row, for the overloads of what a kind does of its own.
template <EntKind K>
using Kind = std::remove_cvref_t<decltype(kKind<K>)>;

// The keywords of a text line in the order of their text-kind codes 0 to 9 (the no of
// TJwwEntText); a dimension's value is a "cs" line, code 2.
inline constexpr std::u16string_view kTextKeywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                        u"cp", u"ct", u"ck", u"cz", u"c2"};

// Calls f(row) for every row, in code order.
template <typename F>
void ForEachKind(F&& f) {
  std::apply([&f](const auto&... kind) { (f(kind), ...); }, kEntityKinds);
}

// Calls f(row) for the row of code yn; false when no kind has that code.
template <typename F>
bool VisitKind(int32_t yn, F&& f) {
  return std::apply(
      [&](const auto&... kind) { return ((yn == kind.kCode ? (f(kind), true) : false) || ...); },
      kEntityKinds);
}

// The record at index no of kind's array, or null when no is not a held entry. Only
// indices below the count are entities; a slot past it is spare capacity.
template <typename Data, typename Row>
auto* HeldRecord(Data& g, const Row& kind, int32_t no) {
  auto& list = kind.List(g);
  const bool held = no >= 0 && no < kind.Count(g) && static_cast<size_t>(no) < list.size();
  return held ? &list[static_cast<size_t>(no)] : nullptr;
}

// Calls f(row, record) for the record an entry of the order list names; false when
// the entry names no kind or no held record.
template <typename Data, typename F>
bool VisitEntity(Data& g, const TJwwEntNo& e, F&& f) {
  bool found = false;
  VisitKind(e.yn, [&](const auto& kind) {
    if (auto* record = HeldRecord(g, kind, e.no)) {
      f(kind, *record);
      found = true;
    }
  });
  return found;
}

}  // namespace vesk
