/*
 * Runs a ContentServer on a temporary folder and fetches from it with a real HTTP client. Fetch
 * sends a request, and Await blocks until its transfer ends, be it by an answer, an error or the
 * timeout. Faults are set by a pattern over method and path, and TakeRequests tells what has
 * reached the server.
 */
#include "devserver/content_server.h"

#include <thread>

#include "platform/host/curl_http_client.h"
#include "platform/host/temporary_folder.h"
#include "support/engine_test.h"

namespace ember::devserver {
namespace {

using testing::ElementsAre;

class ContentServing : public EngineTest {
 public:
  ContentServing() { platform.files.Write(folder.Path() + "/served/a/file", "0123456789"); }

  HttpResponse Await(const HttpTransfer& transfer) {
    while (!transfer.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return transfer.Response();
  }

  HttpResponse Fetch(const std::string& path, HttpMethod method = HttpMethod::Get, double timeoutSeconds = 30) {
    return Await(*client.Send({.url = server.Url() + path, .method = method, .timeoutSeconds = timeoutSeconds}));
  }

  // The order matters: the server's initialiser reads folder.Path(), and destruction runs
  // backwards, so client and server are gone before the folder.
  TemporaryFolder folder;
  ContentServer server{folder.Path() + "/served"};
  CurlHttpClient client;
};

TEST_F(ContentServing, ServesItsFolderAndNothingAboveIt) {
  platform.files.Write(folder.Path() + "/secret", "hidden");

  EXPECT_EQ(Fetch("a/file?t=1").body, "0123456789");
  EXPECT_THAT(Fetch("a/file", HttpMethod::Head).headers, testing::Contains(testing::Pair("content-length", "10")));
  EXPECT_EQ(Fetch("a").status, 404);
  // %2F decodes to a slash, which makes the path a/../../secret: from served/a up to served, up
  // again to the folder, and there to the secret file. That file exists, so the 404 is a refusal
  // and not a miss.
  EXPECT_EQ(Fetch("a%2F..%2F..%2Fsecret").status, 404);
  EXPECT_THAT(server.TakeRequests(), ElementsAre("GET /a/file", "HEAD /a/file", "GET /a", "GET /a/../../secret"));

  server.Put("/a/file", "newer");
  EXPECT_EQ(Fetch("a/file").body, "newer");
}

TEST_F(ContentServing, FaultsStrikeTheRequestsTheyNameUntilSpent) {
  const auto strike = [&](Fault fault, double timeoutSeconds = 30) {
    fault.times = 1;
    server.SetFault("GET /a/*", fault);
    // The HEAD has the same path but does not match the GET pattern, so it leaves the single
    // strike for the GET.
    EXPECT_TRUE(Fetch("a/file", HttpMethod::Head).IsSuccess());
    return Fetch("a/file", HttpMethod::Get, timeoutSeconds);
  };

  EXPECT_EQ(strike({FaultKind::ErrorStatus, 503}).status, 503);
  EXPECT_EQ(strike({FaultKind::Garbage}).body, kGarbage);
  EXPECT_NE(strike({FaultKind::Truncated}).networkError, "");
  EXPECT_EQ(strike({FaultKind::Dropped}).status, 0);
  EXPECT_EQ(Fetch("a/file").body, "0123456789");
  EXPECT_EQ(strike({FaultKind::Silence}, 0.2).status, 0);
}

TEST_F(ContentServing, SilenceEndsWhenTheFaultsAreCleared) {
  server.SetFault("*", {FaultKind::Silence});
  const auto transfer = client.Send({.url = server.Url() + "a/file"});
  while (server.TakeRequests().empty()) std::this_thread::yield();
  // The request has reached the server by now, so an unfinished transfer means that it is being
  // held and not that it is still on its way.
  EXPECT_FALSE(transfer->IsDone());

  server.ClearFaults();
  EXPECT_EQ(Await(*transfer).body, "0123456789");
}

}  // namespace
}  // namespace ember::devserver
