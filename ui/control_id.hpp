// A control of a dialog as ui sees it: an opaque number. The application names its
// controls with an enum of its own (int32_t underneath), which converts to an id; ui
// compares ids, looks them up in the dialog's design and uses the number as the native
// control ID, and gives them no other meaning.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace vesk::ui {

template <class Name>
concept ControlName = std::is_enum_v<Name> && std::same_as<std::underlying_type_t<Name>, int32_t>;

class ControlId {
 public:
  constexpr ControlId() = default;  // no control: 0
  // Implicit, so that the application passes its own names wherever ui takes an id.
  template <ControlName Name>
  constexpr ControlId(Name name)  // NOLINT(google-explicit-constructor)
      : value_(static_cast<int32_t>(name)) {}

  constexpr int32_t value() const { return value_; }
  constexpr bool none() const { return value_ == 0; }

  friend constexpr bool operator==(ControlId, ControlId) = default;
  friend constexpr auto operator<=>(ControlId, ControlId) = default;

 private:
  int32_t value_ = 0;
};

}  // namespace vesk::ui
