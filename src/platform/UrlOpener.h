#pragma once
#include <functional>
#include <string>

// Who shows a web address for Application::OpenURL: the system browser, unless an opener is set
// here. Tests set one that only records, so that no test opens a page of a real site.
class UrlOpener {
  public:
    using Opener = std::function<bool(const std::string& url)>;
    // Empty: the system browser.
    static void Set(Opener opener);
    static const Opener& Current();
};
