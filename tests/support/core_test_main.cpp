// gtest main for the tests without windows: each test in a fresh home.
#include <gtest/gtest.h>

#include "support/fresh_home.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  truss::testing::FreshHome::Install();
  return RUN_ALL_TESTS();
}
