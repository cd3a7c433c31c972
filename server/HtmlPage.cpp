/*
 * Builds complete HTML pages as strings. Render puts the title into both the head and the heading,
 * each time through Escape, and inserts the body markup unchanged, so callers escape outside text
 * before they put it into the body.
 */
#include "HtmlPage.h"

// Works in one pass over the input, so the '&' of an entity it has just written is not escaped
// again: "<a>" becomes "&lt;a&gt;". Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string HtmlPage::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // With both kinds of quote replaced, the result also fits inside an attribute value quoted
        // either way.
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string HtmlPage::Render(std::string_view title, std::string_view bodyHtml) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           Escape(title) +
           " - Zorvantis</title><style>"
           "body{font-family:system-ui,sans-serif;max-width:44rem;margin:2rem auto;padding:0 1rem;"
           "line-height:1.5;color:#1d2433;background:#f5f7fb}"
           "header a{font-weight:700;color:#2a4dd0;text-decoration:none;font-size:1.3rem}"
           "nav a{margin-right:1rem;color:#2a4dd0}table{border-collapse:collapse}"
           "td,th{padding:.3rem .8rem;border-bottom:1px solid #d5dbe8;text-align:left}"
           ".card{background:#fff;border-radius:.6rem;padding:1rem 1.5rem;box-shadow:0 1px 4px #0001}"
           "</style></head><body><header><a href=\"/\">Zorvantis</a></header><nav>"
           "<a href=\"/bonuses\">Bonuses</a><a href=\"/info/terms-of-service\">Terms</a>"
           "<a href=\"/info/privacy-policy\">Privacy</a><a href=\"/contact\">Contact</a></nav><main "
           "class=\"card\">"
           "<h1>" +
           Escape(title) + "</h1>" + std::string(bodyHtml) + "</main></body></html>\n";
}
