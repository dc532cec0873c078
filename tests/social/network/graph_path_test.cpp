/*
 * Checks that escaping keeps any id within one path segment and that unescaping gives the id back.
 */
#include "social/network/graph_path.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(GraphPath, AnIdStaysOneSegmentWhateverItHolds) {
  struct Case {
    const char* id;
    const char* escaped;
  };
  // Dots are escaped as well, because a bare ".." would climb a level. Other letters go byte by
  // byte in UTF-8, so "Ё" becomes %D0%81.
  const Case cases[] = {
      {"1234567890", "1234567890"},
      {"a-b_c~D", "a-b_c~D"},
      {"9/picture?x=1", "9%2Fpicture%3Fx%3D1"},
      {"../me/friends", "%2E%2E%2Fme%2Ffriends"},
      {"me#top&y", "me%23top%26y"},
      {"50%", "50%25"},
      {"Ёж", "%D0%81%D0%B6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeGraphSegment(c.id), c.escaped) << c.id;
    EXPECT_EQ(UnescapeGraphSegment(c.escaped), c.id) << c.escaped;
  }
}

TEST(GraphPath, AStrayPercentIsKeptAsItIs) {
  EXPECT_EQ(UnescapeGraphSegment("100%"), "100%");
  EXPECT_EQ(UnescapeGraphSegment("%zz%4"), "%zz%4");
  // "%41" decodes to "A", while the last percent has no digits and stays.
  EXPECT_EQ(UnescapeGraphSegment("%41%"), "A%");
}

}  // namespace
}  // namespace ember
