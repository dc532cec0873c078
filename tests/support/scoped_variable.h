/// Sets an environment variable, or with null removes it, and puts back what was there when it goes.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace ember {

class ScopedVariable final {
 public:
  ScopedVariable(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    Set(value);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { Set(_old ? _old->c_str() : nullptr); }

 private:
  void Set(const char* value) const { value ? ::setenv(_name, value, true) : ::unsetenv(_name); }

  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace ember
