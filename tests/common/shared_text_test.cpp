// A shared text reads as the std::u16string it was made from, and its copies share
// the characters instead of copying them.
#include "common/shared_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vesk {
namespace {

std::u16string_view AsView(std::u16string_view v) { return v; }
const std::u16string& AsString(const std::u16string& s) { return s; }

// Every kind of text it meets compares by its characters, from either side.
TEST(SharedText, ComparesAsItsCharacters) {
  struct Case {
    const char16_t* made_from;
    const char16_t* other;
    bool equal;
  };
  const Case cases[] = {
      {u"<ＭＳ ゴシック>", u"<ＭＳ ゴシック>", true},
      {u"Arial", u"Arial ", false},
      {u"Arial", u"arial", false},
      {u"", u"", true},
      {u"", u" ", false},
      {u"a", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::u16string_view(c.made_from).size());
    const SharedText t(c.made_from);
    const std::u16string s(c.other);
    const std::u16string_view v(c.other);
    EXPECT_EQ(t == SharedText(c.other), c.equal);
    EXPECT_EQ(t == s, c.equal);
    EXPECT_EQ(s == t, c.equal);
    EXPECT_EQ(t == v, c.equal);
    EXPECT_EQ(v == t, c.equal);
    EXPECT_EQ(t == c.other, c.equal);
    EXPECT_EQ(c.other == t, c.equal);
    EXPECT_EQ(t != s, !c.equal);
  }
}

TEST(SharedText, ReadsAsTheStringItWasMadeFrom) {
  const std::u16string font = u"<ＭＳ 明朝>";
  const SharedText t = font;
  EXPECT_EQ(AsString(t), font);
  EXPECT_EQ(AsView(t), font);
  EXPECT_EQ(t.str(), font);
  EXPECT_EQ(std::u16string(t.c_str()), font);
  EXPECT_EQ(t.size(), font.size());
  EXPECT_FALSE(t.empty());
  EXPECT_EQ(t[3], u' ');
  EXPECT_EQ(std::u16string(t.begin(), t.end()), font);

  const SharedText none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(AsString(none), u"");
  EXPECT_EQ(*none.c_str(), u'\0');
  EXPECT_TRUE(SharedText(u"").empty());
}

// A copy shares the characters; assigning a new text to one copy leaves the others.
TEST(SharedText, CopiesShareAndNeverChangeTogether) {
  SharedText a = u"Arial";
  const SharedText b = a;
  EXPECT_TRUE(b.SharesWith(a));
  EXPECT_EQ(b.data(), a.data());
  EXPECT_FALSE(SharedText(u"Arial").SharesWith(a));

  a = u"Times";
  EXPECT_EQ(a, u"Times");
  EXPECT_EQ(b, u"Arial");
  EXPECT_FALSE(b.SharesWith(a));
}

}  // namespace
}  // namespace vesk
