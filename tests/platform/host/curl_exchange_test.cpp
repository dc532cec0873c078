#include "platform/host/curl_exchange.h"

#include <cstdlib>
#include <cstring>

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::HasSubstr;

/// libcurl copies each header line before it links it into a list; a copy of a line that starts so runs out of memory.
constexpr std::string_view kRefusedLine = "X-Refused:";
int refusedCopies = 0;

char* CopyUnlessRefused(const char* text) {
  if (std::string_view(text).starts_with(kRefusedLine)) {
    ++refusedCopies;
    return nullptr;
  }
  return strdup(text);
}

TEST(CurlExchange, AHeaderLineThatFindsNoMemoryFailsTheRequestInsteadOfSendingItWithout) {
  // libcurl takes an allocator only while it is not set up; the other tests set it up only while a client lives.
  ASSERT_EQ(
      curl_global_init_mem(CURL_GLOBAL_DEFAULT, std::malloc, std::free, std::realloc, CopyUnlessRefused, std::calloc),
      CURLE_OK);
  CURLM* multi = curl_multi_init();
  auto state = std::make_shared<TransferState>();
  state->request = {.url = "http://127.0.0.1:9/page",
                    .headers = {{"X-Kept", "1"}, {"X-Refused", "2"}, {"X-Last", "3"}}};
  {
    const CurlExchange exchange(multi, state, {});
    ASSERT_EQ(refusedCopies, 1) << "libcurl was set up before this test, and took no allocator from it";
    EXPECT_TRUE(state->isDone) << "the request is not sent";
    EXPECT_EQ(state->response.status, 0);
    EXPECT_THAT(state->response.networkError, HasSubstr("headers"));
  }
  // The lines held so far are freed with the exchange, as the leak check of a sanitized run sees.
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

}  // namespace
}  // namespace ember
