/*
 * Uploads logs with an HTTP client to a LogServer that shows a self-signed certificate. The
 * fixture writes its certificate to a file, and a client built with that file's path accepts the
 * server. An upload is answered with the number under which the log is kept, and TakeLogs hands
 * back the texts that the server took.
 */
#include "devserver/log_server.h"

#include <chrono>
#include <thread>

#include "platform/host/curl_http_client.h"
#include "platform/host/temporary_folder.h"
#include "support/engine_test.h"

namespace ember::devserver {
namespace {

using testing::ElementsAre;

class LogService : public EngineTest {
 public:
  // Folder and certificate are members and so are ready before this body runs. The clients are
  // made later, in the tests, because they are given this file.
  LogService() { platform.files.Write(TrustedFile(), certificate.CertificatePem()); }

  std::string TrustedFile() const { return folder.Path() + "/trusted.pem"; }

  static HttpResponse Upload(CurlHttpClient& client, const std::string& url, std::string log) {
    const auto transfer = client.Send({.url = url,
                                       .method = HttpMethod::Post,
                                       .headers = {{"deviceID", "device"}, {"sessionID", ""}},
                                       .body = std::move(log)});
    while (!transfer->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return transfer->Response();
  }

  TemporaryFolder folder;
  LogCertificate certificate = LogCertificate::MakeSelfSigned();
};

TEST_F(LogService, KeepsEachLogUnderTheNumberItAnswersCountingOnFromTheFilesItHas) {
  CurlHttpClient client(TrustedFile());
  {
    LogServer server(certificate, folder.Path() + "/logs");
    const HttpResponse first = Upload(client, server.UploadUrl(), "App Ver: 1.0.0\n");
    // Ends the test here on a failed connection, since the status and number below would then say
    // nothing.
    ASSERT_EQ(first.networkError, "");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "42");
    EXPECT_EQ(Upload(client, server.UploadUrl(), "second\n").body, "43");
    EXPECT_THAT(server.TakeLogs(), ElementsAre("App Ver: 1.0.0\n", "second\n"));
  }
  EXPECT_EQ(platform.files.Read(folder.Path() + "/logs/42.log"), "App Ver: 1.0.0\n");

  // The start number is 43, but 42.log and 43.log are there from the first server, so 43 is passed
  // over and the log gets 44.
  LogServer again(certificate, folder.Path() + "/logs", 0, 43);
  CurlHttpClient secondClient(TrustedFile());
  EXPECT_EQ(Upload(secondClient, again.UploadUrl(), "third\n").body, "44");
}

TEST_F(LogService, RefusesTheFirstLogsItIsToldToAndKeepsNoneOfThem) {
  CurlHttpClient client(TrustedFile());
  // The last argument is the number of uploads to refuse: two get 503, and the third is taken.
  LogServer server(certificate, folder.Path() + "/logs", 0, LogServer::kFirstId, 2);
  for (const char* refused : {"first\n", "second\n"}) {
    const HttpResponse response = Upload(client, server.UploadUrl(), refused);
    EXPECT_EQ(response.status, 503) << refused;
    EXPECT_FALSE(response.IsSuccess()) << refused;
  }
  const HttpResponse taken = Upload(client, server.UploadUrl(), "third\n");
  EXPECT_EQ(taken.status, 200);
  EXPECT_EQ(taken.body, "42") << "a refused log takes no number";
  EXPECT_THAT(server.TakeLogs(), ElementsAre("third\n"));
  EXPECT_EQ(platform.files.Read(folder.Path() + "/logs/42.log"), "third\n");
}

TEST_F(LogService, AClientThatDoesNotTrustItsCertificateSendsNothing) {
  // Neither client knows this certificate: one is given the fixture's file, the other no file at
  // all.
  const LogCertificate other = LogCertificate::MakeSelfSigned();
  LogServer impostor(other);
  CurlHttpClient trustsTheFirst(TrustedFile());
  CurlHttpClient trustsTheSystem;
  for (CurlHttpClient* client : {&trustsTheFirst, &trustsTheSystem}) {
    const HttpResponse response = Upload(*client, impostor.UploadUrl(), "secret\n");
    // Status 0 with a network error means that no HTTP answer came; the empty TakeLogs below shows
    // that the text did not get across either.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.networkError, "");
  }
  EXPECT_THAT(impostor.TakeLogs(), testing::IsEmpty());
}

}  // namespace
}  // namespace ember::devserver
