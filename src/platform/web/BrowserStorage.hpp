#pragma once

#include "platform/web/PageStorage.hpp"

namespace seiler {

// The page's storage as the compiled program sees it: calls into the run's object of
// the page's script (`seilerPage`), which keeps the text in the browser's localStorage.
class BrowserStorage : public PageStorage {
 public:
  OfferedText offered() override;
  void refused(int line, std::string_view fault) override;
  bool keep(std::string_view text) override;
};

}  // namespace seiler
