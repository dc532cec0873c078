/*
 * Pins down how a link is picked from free text: the earliest address wins whatever its scheme,
 * whitespace ends it, and no address gives an empty string.
 */
#include "social/rate_us/open_url_button.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(OpenUrlButtonLinks, TakeTheFirstAddressInTheText) {
  EXPECT_EQ(OpenUrlButton::FirstLink("Write to mailto:help@example.org or see https://example.org/faq"),
            "mailto:help@example.org");
  EXPECT_EQ(OpenUrlButton::FirstLink("See https://example.org/faq\nthere"), "https://example.org/faq");
  EXPECT_EQ(OpenUrlButton::FirstLink("No address here"), "");
}

}  // namespace
}  // namespace ember
