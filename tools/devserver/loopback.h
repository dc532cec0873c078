/// What the two halves of the development server have in common: where they listen, and a bounded record of requests.
#pragma once

#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace ember::devserver {

inline constexpr char kLoopback[] = "127.0.0.1";

/// Forgets the oldest requests, so that a server which nobody asks can run for days.
template <class Request>
void Remember(std::deque<Request>& record, Request request) {
  constexpr std::size_t kMostRequests = 1000;
  if (record.size() == kMostRequests) record.pop_front();
  record.push_back(std::move(request));
}

template <class Request>
std::vector<Request> TakeAll(std::deque<Request>& record) {
  std::deque<Request> taken = std::exchange(record, {});
  return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

}  // namespace ember::devserver
