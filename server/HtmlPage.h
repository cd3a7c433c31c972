#pragma once
#include <string>
#include <string_view>

// The web site's pages: one plain layout, every outside text escaped.
class HtmlPage {
  public:
    static std::string Escape(std::string_view text);
    // bodyHtml is trusted markup built by the server; the title is escaped here.
    static std::string Render(std::string_view title, std::string_view bodyHtml);
};
