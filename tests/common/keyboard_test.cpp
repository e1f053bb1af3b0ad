/*
 * Checks that EscPressed asks an installed probe on each call and stops asking once it is cleared.
 */
#include "common/keyboard.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

class EscPressedTest : public testing::Test {
 protected:
  // A probe left installed would reach later tests, and may refer to locals that are gone.
  void TearDown() override { SetEscPressedForTesting({}); }
};

#ifndef _WIN32
TEST_F(EscPressedTest, NoKeyboardMeansNotPressed) { EXPECT_FALSE(EscPressed()); }
#endif

TEST_F(EscPressedTest, ProbeDecidesUntilCleared) {
  int polls = 0;
  SetEscPressedForTesting([&polls] { return ++polls >= 3; });
  EXPECT_FALSE(EscPressed());
  EXPECT_FALSE(EscPressed());
  EXPECT_TRUE(EscPressed());
  EXPECT_EQ(polls, 3);
  SetEscPressedForTesting({});
  EscPressed();
  EXPECT_EQ(polls, 3);
#ifndef _WIN32
  EXPECT_FALSE(EscPressed());
#endif
}

}  // namespace
}  // namespace vesk
