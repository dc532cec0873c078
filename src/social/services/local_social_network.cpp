/*
 * Plays the social network from one JSON file that holds the player, the friends and the requests.
 * Calls that need this data read the file afresh, and a deletion writes it back, so edits to the
 * file take effect without a restart. The logged-in id lives in the preferences, while a waiting
 * login and the drawn avatars live in the object. `Init` must come first: without it nobody counts
 * as logged in and a login is cancelled. Results go to the handlers through `AnswerLater`, never
 * from inside the call.
 */
#include "social/services/local_social_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <random>

#include <fmt/format.h>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "engine/graphics/texture.h"
#include "foundation/coroutine_helper.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "social/network/graph_path.h"
#include "social/network/social_login_popup.h"
#include "social/services/service_journal.h"

namespace ember {
namespace {

ServiceJournal& Journal() { return Service<ServiceJournal>(); }

std::string NetworkPath() { return Paths::InDataFolder(LocalSocialNetwork::kFileName); }

constexpr std::string_view kFriendsPath = "me/friends";
constexpr std::string_view kRequestsPath = "me/apprequests";
constexpr std::string_view kPicturePath = "/picture";

struct FirstFriend {
  const char* id;
  const char* name;
  /// What the friend's request for lives says, if there is one.
  const char* request;
};

/// Four friends have sent lives and two ask for some, so that every part of the lives popup has someone in it.
constexpr std::array kFirstFriends{
    FirstFriend{"5002", "Ann", "SendLives"},   FirstFriend{"5003", "Bruno", "SendLives"},
    FirstFriend{"5004", "Clara", "SendLives"}, FirstFriend{"5005", "Dmitri", "SendLives"},
    FirstFriend{"5006", "Elena", "AskLives"},  FirstFriend{"5007", "Farid", "AskLives"},
    FirstFriend{"5008", "Greta", nullptr},
};

// Builds the content of a new file. Requests are numbered in the order of the table, "r1" to "r6",
// as the seventh friend has none. A request keeps only the sender's id; the name is looked up when
// requests are read.
Json FirstNetwork() {
  Json friends(Json::Array{});
  Json requests(Json::Array{});
  int requestNumber = 0;
  for (const FirstFriend& first : kFirstFriends) {
    friends.Push(Json::Members{{"id", first.id}, {"name", first.name}});
    if (first.request) {
      requests.Push(
          Json::Members{{"id", fmt::format("r{}", ++requestNumber)}, {"from", first.id}, {"data", first.request}});
    }
  }
  // A token of its own for each data folder, so that two folders are two players to the game server.
  std::random_device random;
  const unsigned high = random();
  const unsigned low = random();
  // Each number is padded to eight hexadecimal digits, so 31 becomes "0000001f" and sixteen digits
  // always follow the prefix.
  const std::string token = fmt::format("local-{:08x}{:08x}", high, low);
  return Json::Members{{"me", Json::Members{{"id", "5001"}, {"name", "Mira"}, {"token", token}}},
                       {"friends", std::move(friends)},
                       {"requests", std::move(requests)}};
}

// Checks what later code takes for granted when it uses `At`: the player with an id and a token,
// and the two lists. A missing name passes and reads as empty. Entries of the lists are not looked
// at, so `FindFriend`, `FriendsAnswer` and `RequestsAnswer` skip those that are not objects.
bool IsNetwork(const Json& network) {
  if (!network.IsObject()) return false;
  const Json* me = network.Find("me");
  const Json* friends = network.Find("friends");
  const Json* requests = network.Find("requests");
  return me && me->IsObject() && me->Find("id") && me->At("id").IsString() && me->Find("token") &&
         me->At("token").IsString() && friends && friends->IsArray() && requests && requests->IsArray();
}

// A key that is missing or holds no text gives a shared empty string, so callers need no test. The
// reference otherwise points into `object` and must not outlive it.
const std::string& TextOf(const Json& object, std::string_view key) {
  static const std::string kNone;
  const Json* value = object.Find(key);
  return value && value->IsString() ? value->AsString() : kNone;
}

// The first match wins if an id occurs twice. The pointer leads into `network` and holds only
// while that list is unchanged.
const Json* FindFriend(const Json& network, std::string_view id) {
  for (const Json& person : network.At("friends").AsArray()) {
    if (person.IsObject() && TextOf(person, "id") == id) return &person;
  }
  return nullptr;
}

// The player is tried first, so a friend with the same id would never be reached.
const Json* FindPerson(const Json& network, std::string_view id) {
  const Json& me = network.At("me");
  return TextOf(me, "id") == id ? &me : FindFriend(network, id);
}

// Copies the id and the name and nothing else, which keeps the player's token out of every answer
// about people.
Json PersonAnswer(const Json& person) {
  return Json::Members{{"id", TextOf(person, "id")}, {"name", TextOf(person, "name")}};
}

Json FriendsAnswer(const Json& network) {
  Json data(Json::Array{});
  for (const Json& person : network.At("friends").AsArray()) {
    if (person.IsObject()) data.Push(PersonAnswer(person));
  }
  return Json::Members{{"data", std::move(data)}};
}

Json RequestsAnswer(const Json& network) {
  Json data(Json::Array{});
  for (const Json& request : network.At("requests").AsArray()) {
    if (!request.IsObject()) continue;
    const Json* from = FindFriend(network, TextOf(request, "from"));
    // The answer carries the sender's name, which only the list of friends can give, so a request
    // from anybody else is left out.
    if (!from) continue;
    data.Push(
        Json::Members{{"id", TextOf(request, "id")}, {"from", PersonAnswer(*from)}, {"data", TextOf(request, "data")}});
  }
  return Json::Members{{"data", std::move(data)}};
}

/// Takes the requests that the batch deletes out of the network; answers each operation with whether it found one.
Json DeleteRequests(Json& network, const Json& batch) {
  Json answers(Json::Array{});
  // A batch that is no list changes nothing and gets an empty list of answers.
  if (!batch.IsArray()) return answers;
  Json kept(Json::Array{});
  std::vector<std::string> deleted;
  for (const Json& operation : batch.AsArray()) {
    if (!operation.IsObject() || TextOf(operation, "method") != "DELETE") {
      answers.Push(Json::Members{{"code", 400}});
      continue;
    }
    // The whole relative address is taken as the id of a request, once its escapes are undone.
    deleted.push_back(UnescapeGraphSegment(TextOf(operation, "relative_url")));
  }
  for (const Json& request : network.At("requests").AsArray()) {
    if (std::ranges::find(deleted, TextOf(request, "id")) == deleted.end()) kept.Push(request);
  }
  for (const std::string& id : deleted) {
    // Looks in the old list, which is replaced only after this loop; replaced earlier, every
    // deletion would answer 404. With "r1" to "r6" stored, deleting "r1" and "r9" answers 200 and
    // 404 and keeps five. An id named twice gets 200 both times.
    const bool found = std::ranges::any_of(network.At("requests").AsArray(),
                                           [&](const Json& request) { return TextOf(request, "id") == id; });
    answers.Push(Json::Members{{"code", found ? 200 : 404}});
  }
  network.Set("requests", std::move(kept));
  return answers;
}

/// How much of a pixel a round edge at `distance` from the centre of a shape of `radius` covers.
float Coverage(float distance, float radius) { return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f); }

// Blends `above` in by its alpha times `amount`: red 0.2 under an opaque 1.0 at 0.5 gives 0.6. The
// alpha takes the larger of the two, so layers painted on an opaque pixel leave it opaque.
Rgba Over(Rgba below, Rgba above, float amount) {
  const float a = above.a * amount;
  return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a,
          std::max(below.a, a)};
}

// Converts hue, saturation and value to an opaque colour. The hue counts in turns, not degrees,
// and whole turns drop out; it must not be negative. Hue 0.5 with full saturation and value gives
// h = 3, c = 1, x = 1 and m = 0, and sector 3 makes that (0, 1, 1), cyan.
Rgba FromHue(float hue, float saturation, float value) {
  const float h = std::fmod(hue, 1.0f) * 6;
  const float c = value * saturation;
  const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  const float m = value - c;
  const std::array<std::array<float, 3>, 6> sectors{{{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
  const auto& [r, g, b] = sectors.at(static_cast<std::size_t>(std::clamp(static_cast<int>(h), 0, 5)));
  return {r + m, g + m, b + m, 1};
}

/// A round badge in a colour of the friend's own, lit from the upper left, with a cut-out figure on it.
std::shared_ptr<DynamicTexture> DrawAvatar(std::string_view id) {
  // This is the 32-bit FNV-1a hash, whose unsigned overflow wraps by definition. It depends on
  // nothing but the id, so a person keeps the same colours in every run, which `std::hash` does
  // not promise.
  std::uint32_t hash = 2166136261u;
  for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // The golden ratio spreads even neighbouring ids round the colour wheel.
  constexpr float kGoldenRatio = 0.618034f;
  // The hash's upper half picks the hue: 10 gives 6.18 and so 0.18, while 11 gives about 6.80 and
  // so 0.80.
  const float hue = std::fmod(static_cast<float>(hash >> 16) * kGoldenRatio, 1.0f);
  constexpr std::array kHair{Rgba{0.42f, 0.25f, 0.13f, 1}, Rgba{0.93f, 0.72f, 0.35f, 1}, Rgba{0.2f, 0.16f, 0.14f, 1},
                             Rgba{0.85f, 0.4f, 0.2f, 1}};
  const Rgba hair = kHair.at((hash >> 8) % kHair.size());
  const Rgba outline = FromHue(hue, 0.75f, 0.45f);
  const Rgba back = FromHue(hue, 0.55f, 0.85f);
  const Rgba shine = FromHue(hue, 0.25f, 1.0f);
  const Rgba figure{1.0f, 0.93f, 0.8f, 1};
  // Half a turn further on lies the complementary colour, which sets the shirt off from the badge.
  // A sum above 1 is fine: 0.8 becomes 1.3, which `FromHue` reads as 0.3.
  const Rgba shirt = FromHue(hue + 0.5f, 0.6f, 0.7f);

  constexpr int kSize = LocalSocialNetwork::kAvatarSize;
  constexpr float kCentre = kSize / 2.0f;
  // Four pixels stay free around the badge, so its soft edge, half a pixel wider than the radius,
  // is not cut off. The figure below is measured in fixed pixels and does not scale with the size.
  constexpr float kRadius = kSize / 2.0f - 4;
  constexpr float kRim = 9;
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kSize * kSize * 4));
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      // The half measures from the middle of the pixel, which keeps the picture symmetrical about
      // the centre.
      const float x = static_cast<float>(column) + 0.5f - kCentre;
      // Rows run from the top down.
      const float y = kCentre - (static_cast<float>(row) + 0.5f);
      const float distance = std::hypot(x, y);
      Rgba pixel{0, 0, 0, 0};
      // The layers are painted from back to front: outline, inner disc, shoulders, head, hair.
      // Each covers what lies beneath, so their order decides what is seen.
      pixel = Over(pixel, outline, Coverage(distance, kRadius));
      const float light = std::clamp(0.5f - (y - x) / (3 * kRadius), 0.0f, 1.0f);
      const Rgba lit{back.r + (shine.r - back.r) * light * 0.6f, back.g + (shine.g - back.g) * light * 0.6f,
                     back.b + (shine.b - back.b) * light * 0.6f, 1};
      const float inside = Coverage(distance, kRadius - kRim);
      pixel = Over(pixel, lit, inside);
      const float head = Coverage(std::hypot(x, y - 22), 40);
      // Dividing x by 1.35 stretches the circle into an ellipse about 89 pixels to each side. Its
      // centre lies 86 below the middle, so its top edge is at -20. Multiplying by `inside` keeps
      // the shirt off the rim.
      const float shoulders = Coverage(std::hypot(x / 1.35f, y + 86), 66) * inside;
      pixel = Over(pixel, shirt, shoulders);
      pixel = Over(pixel, figure, head * inside);
      // Hair over the top of the head.
      const float cap = Coverage(std::hypot(x, y - 30), 43) * std::clamp((y - 34) / 4, 0.0f, 1.0f);
      // The hair is a circle a little larger than the head, faded out downwards: nothing at a
      // height of 34, half at 36 and all of it from 38 up. That leaves the face free.
      pixel = Over(pixel, hair, cap * inside);
      // Rows follow one another with four bytes a pixel, so column 2 of row 0 starts at byte 8.
      const std::size_t at = ((static_cast<std::size_t>(row) * kSize) + static_cast<std::size_t>(column)) * 4;
      texels[at] = static_cast<std::uint8_t>(std::lround(pixel.r * 255));
      texels[at + 1] = static_cast<std::uint8_t>(std::lround(pixel.g * 255));
      texels[at + 2] = static_cast<std::uint8_t>(std::lround(pixel.b * 255));
      texels[at + 3] = static_cast<std::uint8_t>(std::lround(pixel.a * 255));
    }
  }
  auto texture = std::make_shared<DynamicTexture>(Vec2i{kSize, kSize}, TexelFormat::Rgba);
  texture->Write({0, 0}, {kSize, kSize}, texels);
  return texture;
}

SocialResult Failure(std::string error) {
  SocialResult result;
  result.error = std::move(error);
  return result;
}

// The text is always filled, the list only when the answer itself is an array, as it is for a
// batch. Friends and requests come as an object with a "data" list, so their readers have to parse
// the text.
SocialResult Success(const Json& answer) {
  SocialResult result;
  result.rawResult = answer.Dump();
  if (answer.IsArray()) result.resultList = answer;
  return result;
}

/// Answers come in a later frame, as they would over the network.
void AnswerLater(SocialNetworkService::ResultHandler done, SocialResult result) {
  // Without a handler the result is dropped; what the call has changed stays changed.
  if (!done) return;
  CoroutineHelper::Instance().CallAfter(0, [done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace

// A missing file, an unreadable one and one of the wrong shape all end in a new network that
// replaces the file. Callers can therefore use `At("me")` without a test. The replacement has a
// new token, so to the game server it is another player.
Json LocalSocialNetwork::ReadNetwork() {
  try {
    if (const std::optional<std::string> text = FileManager::ReadTextFromFile(NetworkPath())) {
      Json network = Json::Parse(*text, LocalSocialNetwork::kFileName);
      if (IsNetwork(network)) return network;
      EngineLog::Warning("The social network's file is not one; it starts again");
    }
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("The social network's file cannot be read: {}", error.what()));
  }
  Json network = FirstNetwork();
  WriteNetwork(network);
  return network;
}

void LocalSocialNetwork::WriteNetwork(const Json& network) {
  try {
    FileManager::WriteTextToFile(NetworkPath(), network.Dump(2));
  } catch (const std::exception& error) {
    // A failed write is only logged. The game goes on, but the next read does not see the change.
    EngineLog::Warning(fmt::format("The social network's file cannot be written: {}", error.what()));
  }
}

void LocalSocialNetwork::Init(std::function<void()> done) {
  Journal().Record("social", "init", {});
  // Set at once and not together with `done`, so a login or a request may follow directly.
  _isInitialized = true;
  if (!done) return;
  CoroutineHelper::Instance().CallAfter(0, std::move(done));
}

void LocalSocialNetwork::ActivateApp() { Journal().Record("social", "activate_app", {}); }

// The stored id outlives the run, so a player who logged in earlier counts as logged in again as
// soon as `Init` has been called.
bool LocalSocialNetwork::IsLoggedIn() const { return _isInitialized && !Prefs().GetString(kLoggedInKey).empty(); }

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultHandler done) {
  Json::Array asked;
  for (const std::string& permission : permissions) asked.emplace_back(permission);
  Journal().Record("social", "log_in", {{"permissions", Json(std::move(asked))}});
  // A login that still waits is answered as cancelled before its handler is replaced; otherwise
  // its caller would never hear anything.
  if (_loginDone) FinishLogIn(false);
  _loginDone = std::move(done);

  SocialLoginPopup* popup = _isInitialized ? SocialLoginPopup::InActiveScene() : nullptr;
  if (!popup) {
    // The handler leaves the member before it is answered, so a later login does not find it and
    // answer it again.
    ResultHandler answer = std::exchange(_loginDone, nullptr);
    SocialResult result;
    result.cancelled = true;
    return AnswerLater(std::move(answer), std::move(result));
  }
  // The callback holds a bare `this`, so the service must live until the popup has answered. The
  // name refers into a temporary that lasts until this call returns, which is enough because `Ask`
  // copies it into the label.
  popup->Ask(TextOf(ReadNetwork().At("me"), "name"), [this](bool accepted) { FinishLogIn(accepted); });
}

void LocalSocialNetwork::FinishLogIn(bool accepted) {
  // Emptying the member first makes a second answer to the same login stop at the next line.
  ResultHandler done = std::exchange(_loginDone, nullptr);
  if (!done) return;
  SocialResult result;
  if (accepted) {
    // `IsLoggedIn` only asks whether this text is empty, so the player's id in the file must not
    // be empty.
    Prefs().SetString(kLoggedInKey, TextOf(ReadNetwork().At("me"), "id"));
    result.rawResult = Json(Json::Members{{"granted", true}}).Dump();
  } else {
    result.cancelled = true;
  }
  Journal().Record("social", accepted ? "logged_in" : "log_in_cancelled", {});
  AnswerLater(std::move(done), std::move(result));
}

void LocalSocialNetwork::LogOut() {
  Journal().Record("social", "log_out", {});
  Prefs().DeleteKey(kLoggedInKey);
}

std::optional<SocialAccessToken> LocalSocialNetwork::CurrentAccessToken() const {
  if (!IsLoggedIn()) return std::nullopt;
  // Kept in a local, because `me` and the texts taken from it refer into it.
  const Json network = ReadNetwork();
  const Json& me = network.At("me");
  return SocialAccessToken{.userId = TextOf(me, "id"), .tokenString = TextOf(me, "token")};
}

void LocalSocialNetwork::GraphRequest(const std::string& path, GraphMethod method, const Json::Members& form,
                                      ResultHandler done) {
  Journal().Record("social", "graph", {{"path", path}, {"method", method == GraphMethod::Get ? "GET" : "POST"}});
  // The answer is worked out now and only its delivery waits, so a deletion has been written
  // before this call returns.
  AnswerLater(std::move(done), Answer(path, method, form));
}

// Tries the routes in a fixed order: a batch for POST, then friends, requests, a picture and at
// last a person. The person's route takes whatever is left, so a new path must be tested before
// it.
SocialResult LocalSocialNetwork::Answer(const std::string& path, GraphMethod method, const Json::Members& form) {
  if (!IsLoggedIn()) return Failure("nobody is logged in");
  Json network = ReadNetwork();
  // Cuts off the query: "me/friends?limit=5" is routed as "me/friends". Without a question mark
  // `find` gives npos, and `substr` takes the whole path.
  const std::string_view route = std::string_view(path).substr(0, path.find('?'));
  if (method == GraphMethod::Post) {
    // A batch goes to the root, written as "/" or as nothing.
    if (route != "/" && !route.empty()) return Failure("unknown path");
    const auto batch = std::ranges::find(form, std::string_view("batch"), &Json::Member::key);
    if (batch == form.end() || !batch->value.IsString()) return Failure("no batch");
    Json operations;
    try {
      operations = Json::Parse(batch->value.AsString(), "batch");
    } catch (const std::exception& error) {
      return Failure(error.what());
    }
    Json answers = DeleteRequests(network, operations);
    // Written after each batch that could be parsed, even if it deleted nothing.
    WriteNetwork(network);
    return Success(answers);
  }
  if (route == kFriendsPath) return Success(FriendsAnswer(network));
  if (route == kRequestsPath) return Success(RequestsAnswer(network));
  if (route.ends_with(kPicturePath)) {
    const std::string_view escaped = route.substr(0, route.size() - kPicturePath.size());
    // Tested before the escapes are undone, so only a real separator counts. "5002/picture" leaves
    // "5002" here, while "/5002/picture" is refused for its leading slash.
    if (escaped.find('/') != std::string_view::npos) return Failure("unknown path");
    const std::string id = UnescapeGraphSegment(escaped);
    if (!FindPerson(network, id)) return Failure("unknown person");
    SocialResult result = Success(Json::Members{{"id", id}});
    // The index operator makes an empty entry at the first use, which is then drawn; later answers
    // share that texture. Since the person is looked up first, unknown ids leave no entries
    // behind.
    std::shared_ptr<DynamicTexture>& avatar = _avatars[id];
    if (!avatar) avatar = DrawAvatar(id);
    result.texture = avatar;
    return result;
  }
  // One leading slash is allowed, so "/5002" and "5002" mean the same person. Here the escapes are
  // undone before the test, so an escaped slash is refused as well.
  const std::string id = UnescapeGraphSegment(route.starts_with('/') ? route.substr(1) : route);
  if (id.find('/') != std::string::npos) return Failure("unknown path");
  const Json* person = FindPerson(network, id);
  if (!person) return Failure("unknown person");
  return Success(PersonAnswer(*person));
}

void LocalSocialNetwork::AppRequest(const SocialAppRequest& request, ResultHandler done) {
  Json::Array to;
  for (const std::string& id : request.to) to.emplace_back(id);
  // Recorded before the checks, so a refused or cancelled request is in the journal too.
  Journal().Record("social", "app_request", {{"data", request.data}, {"to", Json(to)}});
  if (!IsLoggedIn()) return AnswerLater(std::move(done), Failure("nobody is logged in"));
  if (request.to.empty()) {
    // Nobody chosen: the player has closed the network's own dialogue.
    SocialResult result;
    result.cancelled = true;
    return AnswerLater(std::move(done), std::move(result));
  }
  // Each success takes the next number, which makes the ids differ within the life of this object.
  // The file is not touched, so a sent request never turns up among the player's own.
  AnswerLater(std::move(done),
              Success(Json::Members{{"request", fmt::format("sent{}", ++_sentRequests)}, {"to", Json(to)}}));
}

}  // namespace ember
