// SharedText: a text that never changes once made, so that its copies can share it.
// Copying one copies a pointer, not the characters: the text records of a drawing,
// which nearly all carry the same font name, hold that name once. It reads as a
// const std::u16string (it converts to one, and to a std::u16string_view) and compares
// with texts of every kind; assigning a string makes a new shared text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vesk {

class SharedText {
 public:
  SharedText() noexcept = default;
  // Implicit, as a std::u16string field takes a string. May throw std::bad_alloc; the
  // empty text allocates nothing.
  SharedText(std::u16string text)  // NOLINT(google-explicit-constructor)
      : text_(text.empty() ? nullptr : std::make_shared<const std::u16string>(std::move(text))) {}
  SharedText(const char16_t* text)  // NOLINT(google-explicit-constructor)
      : SharedText(std::u16string(text)) {}

  const std::u16string& str() const noexcept { return text_ ? *text_ : Empty(); }
  operator const std::u16string&() const noexcept {  // NOLINT(google-explicit-constructor)
    return str();
  }
  operator std::u16string_view() const noexcept {  // NOLINT(google-explicit-constructor)
    return str();
  }

  size_t size() const noexcept { return str().size(); }
  bool empty() const noexcept { return !text_; }
  const char16_t* data() const noexcept { return str().data(); }
  const char16_t* c_str() const noexcept { return str().c_str(); }
  const char16_t& operator[](size_t i) const noexcept { return str()[i]; }
  auto begin() const noexcept { return str().begin(); }
  auto end() const noexcept { return str().end(); }

  // Whether two texts are the very same shared one (their characters are then equal).
  bool SharesWith(const SharedText& other) const noexcept { return text_ == other.text_; }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, const std::u16string& b) noexcept {
    return a.str() == b;
  }
  friend bool operator==(const SharedText& a, std::u16string_view b) noexcept {
    return a.str() == b;
  }
  friend bool operator==(const SharedText& a, const char16_t* b) noexcept { return a.str() == b; }

 private:
  static const std::u16string& Empty() noexcept {
    static const std::u16string empty;
    return empty;
  }

  std::shared_ptr<const std::u16string> text_;  // null for the empty text
};

}  // namespace vesk
