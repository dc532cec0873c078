/*
 * Runs CurlHttpClient against real servers on loopback ports and against files on disk. Requests
 * finish in the background, so the tests poll a transfer until it is done and then read its
 * response. The fixture's server has one path that stops halfway through its answer, which lets
 * tests catch a transfer in the middle and then time it out, hang up on it or cancel it. The last
 * test needs libcurl not to be set up yet and therefore uses no fixture.
 */
#include "platform/host/curl_http_client.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include "platform/host/disk_files.h"
#include "platform/host/locations.h"
#include "support/child_process.h"
#include "support/eventually.h"

namespace ember {
namespace {

using httplib::Request;
using httplib::Response;
using testing::Contains;
using testing::HasSubstr;
using testing::Key;
using testing::Not;
using testing::Pair;

/// Has a server listen on a free loopback port for as long as it exists.
class Listening final {
 public:
  // The port is bound here, before the thread starts, so Url is valid as soon as the object
  // exists.
  explicit Listening(httplib::Server& server) : _server(server), _port(server.bind_to_any_port("127.0.0.1")) {
    // Writing to a connection that the client has closed raises SIGPIPE, which would end the whole
    // test process; ignored, it becomes a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    _thread = std::jthread([this] { _server.listen_after_bind(); });
    EXPECT_TRUE(Eventually([this] { return _server.is_running(); }));
  }
  // Stopping makes listen_after_bind return. Only then can the thread be joined, which its own
  // destructor does right after this body.
  ~Listening() { _server.stop(); }

  std::string Url(std::string_view path, std::string_view scheme = "http") const {
    return fmt::format("{}://127.0.0.1:{}{}", scheme, _port, path);
  }

 private:
  httplib::Server& _server;
  int _port;
  std::jthread _thread;
};

// Waits for the end of the transfer, whether it succeeds or fails. If it never ends, the
// expectation fails here.
HttpResponse Fetch(HttpClient& client, HttpRequest request) {
  const auto transfer = client.Send(std::move(request));
  EXPECT_TRUE(Eventually([&] { return transfer->IsDone(); }));
  return transfer->Response();
}

class CurlHttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    server.Get("/page", [](const Request&, Response& response) {
      response.set_header("X-Edition", "7");
      response.set_content("hello", "text/plain");
    });
    server.Get("/moved", [](const Request& request, Response& response) {
      response.set_redirect(request.get_param_value("to"));
    });
    server.Post("/echo", [](const Request& request, Response& response) {
      response.set_content(request.get_header_value("X-Name") + request.body, "application/octet-stream");
    });
    server.Get("/half", [this](const Request&, Response& response) {
      // Eight bytes are promised and four are sent, so the client's progress rests at exactly 0.5.
      // The handler then waits for the test's release or for the client to leave; returning false
      // breaks off the answer.
      response.set_content_provider(8, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("half", 4);
        EXPECT_TRUE(Eventually([&] { return isReleased || (hasPeerLeft = !sink.is_writable()); }));
        return false;
      });
    });
    listening.emplace(server);
  }
  // A handler still waiting in "/half" would keep the server from stopping when the members are
  // destroyed, so it is released first.
  void TearDown() override { isReleased = true; }

  std::string Url(std::string_view path) const { return listening->Url(path); }

  /// Returns when the server has sent half of its answer and fallen silent.
  std::unique_ptr<HttpTransfer> StartHalfAnswered() {
    // The long limit ensures that such a transfer ends through what the test does and not by
    // timing out.
    auto transfer = client->Send({.url = Url("/half"), .timeoutSeconds = 600});
    EXPECT_TRUE(Eventually([&] { return transfer->Progress() == 0.5f; }));
    EXPECT_FALSE(transfer->IsDone());
    return transfer;
  }

  std::atomic<bool> isReleased = false;
  std::atomic<bool> hasPeerLeft = false;
  httplib::Server server;
  std::optional<Listening> listening;
  // Optional, so that a test can destroy the client while it still holds a transfer.
  std::optional<CurlHttpClient> client{std::in_place};
  TemporaryFolder folder;
  Disk disk;
};

TEST_F(CurlHttpClientTest, GetsPostsAndAsksForHeaders) {
  // The redirect is followed, and only the last answer's headers are kept, with their names in
  // lower case.
  const HttpResponse page = Fetch(*client, {.url = Url("/moved?to=/page")});
  EXPECT_TRUE(page.IsSuccess());
  EXPECT_EQ(page.body, "hello");
  EXPECT_THAT(page.headers, Contains(Pair("x-edition", "7")));
  EXPECT_THAT(page.headers, Not(Contains(Key("location"))));

  const HttpResponse head = Fetch(*client, {.url = Url("/page"), .method = HttpMethod::Head});
  EXPECT_EQ(head.body, "");
  EXPECT_THAT(head.headers, Contains(Pair("content-length", "5")));

  // The length is given because the literal would otherwise end at its zero byte; the echo then
  // shows that the body passes whole in both directions.
  const std::string binary("a\0b", 3);
  const HttpRequest post{.url = Url("/echo"), .method = HttpMethod::Post, .headers = {{"X-Name", "n"}}, .body = binary};
  EXPECT_EQ(Fetch(*client, post).body, "n" + binary);

  const HttpResponse missing = Fetch(*client, {.url = Url("/missing")});
  // An answer with an error status is still an answer: networkError stays empty.
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.networkError, "");
}

TEST_F(CurlHttpClientTest, ServesFilesLikeAServer) {
  // The name holds a space, characters with a meaning in URLs and a letter outside ASCII. Left as
  // it is, the "#" would start a fragment and cut the path short.
  const std::string path = folder.Path() + "/a b#%ж/version.api";
  DiskFiles(disk).Write(path, "1.0.0");

  const HttpResponse file = Fetch(*client, {.url = FileUrl(path) + "?fresh=1"});
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.body, "1.0.0");
  EXPECT_THAT(Fetch(*client, {.url = FileUrl(path), .method = HttpMethod::Head}).headers,
              Contains(Pair("content-length", "5")));
  EXPECT_EQ(Fetch(*client, {.url = FileUrl(path + ".old")}).status, 404);
  // A folder counts as missing, just like a file that is not there.
  EXPECT_EQ(Fetch(*client, {.url = FileUrl(folder.Path())}).status, 404);
}

TEST_F(CurlHttpClientTest, RefusesWhatCouldLeadElsewhere) {
  const std::string secret = folder.Path() + "/secret";
  DiskFiles(disk).Write(secret, "secret");
  // In turn: a redirect from HTTP to a file, a scheme other than the supported ones on a port that
  // does listen, text that is no URL, a header value whose line break would add a header of its
  // own, and a POST to a file. Each has to end with a network error and no body.
  const HttpRequest requests[] = {
      {.url = Url("/moved?to=" + FileUrl(secret))},
      {.url = listening->Url("/page", "gopher")},
      {.url = "no address"},
      {.url = Url("/page"), .headers = {{"X-Name", "n\r\nHost: other"}}},
      {.url = FileUrl(secret), .method = HttpMethod::Post},
  };
  for (const HttpRequest& request : requests) {
    const HttpResponse response = Fetch(*client, request);
    EXPECT_NE(response.networkError, "") << request.url;
    EXPECT_EQ(response.body, "") << request.url;
  }
}

TEST_F(CurlHttpClientTest, FailsWhenThePeerFallsSilentOrHangsUp) {
  EXPECT_THAT(Fetch(*client, {.url = Url("/half"), .timeoutSeconds = 0.1}).networkError, HasSubstr("timed out"));

  const auto transfer = StartHalfAnswered();
  EXPECT_TRUE(Fetch(*client, {.url = Url("/page")}).IsSuccess()) << "a stalled request holds up no other";
  // The server now hangs up after 4 of 8 bytes; a body cut short must not count as success.
  isReleased = true;
  ASSERT_TRUE(Eventually([&] { return transfer->IsDone(); }));
  EXPECT_FALSE(transfer->Response().IsSuccess());
}

TEST_F(CurlHttpClientTest, CancelsWhenTheTransferOrTheClientGoes) {
  // Dropping the transfer has to close the connection, which the waiting handler notices because
  // it can no longer write.
  StartHalfAnswered().reset();
  EXPECT_TRUE(Eventually([&] { return hasPeerLeft.load(); }));

  const auto transfer = StartHalfAnswered();
  client.reset();
  // No polling here: the client's destructor must have finished the transfers it leaves behind
  // before it returns.
  ASSERT_TRUE(transfer->IsDone());
  EXPECT_THAT(transfer->Response().networkError, HasSubstr("cancelled"));
}

TEST_F(CurlHttpClientTest, SpeaksHttpsOnlyWithATrustedPeer) {
  const std::string key = folder.Path() + "/key.pem";
  const std::string certificate = folder.Path() + "/certificate.pem";
  // The certificate signs itself and names the IP address, since the client compares the address
  // in the URL with the names in the certificate.
  ChildProcess openssl({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=test", "-addext",
                        "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
  ASSERT_EQ(openssl.Wait(), 0) << openssl.ErrorOutput();
  httplib::SSLServer secure(certificate.c_str(), key.c_str());
  secure.Get("/", [](const Request&, Response& response) { response.set_content("safe", "text/plain"); });
  const Listening secureListening(secure);
  const HttpRequest request{.url = secureListening.Url("/", "https")};

  // This client is given the certificate as one to trust. The fixture's client gets the same
  // request without it and has to refuse.
  CurlHttpClient trusting(certificate);
  EXPECT_EQ(Fetch(trusting, request).body, "safe");
  EXPECT_THAT(Fetch(*client, request).networkError, HasSubstr("certificate"));
}

/// While set on a thread, libcurl finds no zeroed memory there, which is what a new multi handle asks for first.
thread_local bool isRefusingZeroedMemory = false;

void* ZeroedUnlessRefused(std::size_t count, std::size_t size) {
  return isRefusingZeroedMemory ? nullptr : std::calloc(count, size);
}

// Adds up the processor time of all threads in the process, so a busy background thread shows
// while the caller sleeps.
double ProcessCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

TEST(CurlHttpClient, WithoutMemoryToSetUpInItFailsEveryRequestAtOnceAndLeavesNoThreadSpinning) {
  // libcurl takes an allocator only while it is not set up; the other tests set it up only while a client lives.
  ASSERT_EQ(
      curl_global_init_mem(CURL_GLOBAL_DEFAULT, std::malloc, std::free, std::realloc, strdup, ZeroedUnlessRefused),
      CURLE_OK);
  {
    // The inner block destroys the client before libcurl is cleaned up below.
    CurlHttpClient client;
    // The first request sets the client up, on the caller's thread.
    isRefusingZeroedMemory = true;
    const auto first = client.Send({.url = "http://127.0.0.1:9/page"});
    isRefusingZeroedMemory = false;
    // Memory is available again, yet this request fails as well: the failed setup is kept and not
    // tried anew.
    const auto second = client.Send({.url = "http://127.0.0.1:9/other"});
    for (const auto* transfer : {first.get(), second.get()}) {
      ASSERT_TRUE(Eventually([&] { return transfer->IsDone(); }));
      EXPECT_EQ(transfer->Response().status, 0);
      EXPECT_THAT(transfer->Response().networkError, HasSubstr("could not be set up"));
    }
    constexpr double kWaitSeconds = 0.3;
    const double before = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWaitSeconds));
    // A thread spinning through the wait would use about 0.3 s of processor time; the limit is 0.1
    // s.
    EXPECT_LT(ProcessCpuSeconds() - before, kWaitSeconds / 3) << "a thread is busy with requests that cannot run";
  }
  curl_global_cleanup();
}

}  // namespace
}  // namespace ember
