#include "HtmlPage.h"
#include "Routes.h"
#include "ServerContext.h"
#include "SharePayload.h"

#include <httplib.h>

namespace {

// Result ids of the share payload, as the game's statistics actions name them.
std::string ResultName(int64_t resultId) {
    switch (resultId) {
    case 7:
        return "won the game";
    case 8:
        return "lost a game";
    case 12:
        return "shared a result while playing";
    default:
        return "played";
    }
}

void SendPage(httplib::Response& response, int status, std::string_view title, std::string_view body) {
    response.status = status;
    response.set_content(HtmlPage::Render(title, body), "text/html; charset=utf-8");
}

std::string SharePage(const ShareResult& result) {
    auto cell = [](std::string_view label, const std::string& value) {
        return "<tr><th>" + std::string(label) + "</th><td>" + HtmlPage::Escape(value) + "</td></tr>";
    };
    return "<p><strong>" + HtmlPage::Escape(result.name) + "</strong> " + ResultName(result.resultId) +
           ".</p><table>" + cell("Score", std::to_string(result.score)) +
           cell("Level", std::to_string(result.level)) +
           cell("Electrons", std::to_string(result.softCurrency)) +
           cell("Crystals", std::to_string(result.hardCurrency)) +
           cell("Super weapon", std::to_string(result.superWeapon)) + "</table><p>Can you beat it?</p>";
}

} // namespace

void AddSitePages(httplib::Server& server, ServerContext& context) {
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        SendPage(
            response, 200, "Welcome",
            "<p>Steer the Electron through thirteen levels of electronic components, collect every flash "
            "and beat the super boss of each level.</p><p>Sign in inside the game to join the "
            "leaderboard and earn friend bonuses.</p>");
    });
    server.Get("/bonuses", [](const httplib::Request&, httplib::Response& response) {
        SendPage(
            response, 200, "Bonus rules",
            "<ul><li>Get your own code in the friends panel and hand it to your friends.</li>"
            "<li>A friend who enters your code once gets a welcome bonus; you get a bonus for every friend."
            "</li><li>Each bonus is collected once; your e-mail address must be confirmed to hand out a "
            "code.</li><li>Follow the game on a social network once for a one-time Electrons reward.</li>"
            "<li>Log in every day for the daily bonus; the streak grows with every day you "
            "collect.</li></ul>");
    });
    server.Get("/info/terms-of-service", [](const httplib::Request&, httplib::Response& response) {
        SendPage(
            response, 200, "Terms of service",
            "<p>The game is offered as it is. Play fair: results and bonuses obtained by tampering with the "
            "game or its requests are removed. You may delete your account at any time from the friends "
            "panel; this removes all data kept for it.</p>");
    });
    server.Get("/info/privacy-policy", [](const httplib::Request&, httplib::Response& response) {
        SendPage(
            response, 200, "Privacy policy",
            "<p>For an account we keep your name, your e-mail address and a salted hash of your password "
            "(never the password itself). The leaderboard shows your name and best score. Play statistics "
            "and error reports carry a random install key, the app version and the game state, no personal "
            "data. Deleting your account removes its data and its leaderboard results.</p>");
    });
    server.Get("/contact", [](const httplib::Request&, httplib::Response& response) {
        SendPage(response, 200, "Contact",
                 "<p>Write to the game's makers through the store page of the game.</p>");
    });
    server.Get(R"(/share/([0-9a-fA-F]{32})/([0-9a-fA-F]{4,8192}))",
               [](const httplib::Request& request, httplib::Response& response) {
                   const std::optional<ShareResult> result =
                       SharePayload::Read(request.matches[1].str(), request.matches[2].str());
                   if (!result) {
                       SendPage(response, 400, "Unreadable result",
                                "<p>This link does not hold a result that can be read.</p>");
                       return;
                   }
                   SendPage(response, 200, "A Zorvantis result", SharePage(*result));
               });
    server.Get(R"(/confirm-email/([0-9a-f]{64}))", [&context](const httplib::Request& request,
                                                              httplib::Response& response) {
        const std::optional<std::string> email = context.accounts.Confirm(request.matches[1].str());
        if (!email) {
            SendPage(response, 404, "Link not valid",
                     "<p>This confirmation link is not valid or was used already.</p>");
            return;
        }
        SendPage(response, 200, "E-mail address confirmed",
                 "<p>Thank you: the address " + HtmlPage::Escape(*email) + " is confirmed.</p>");
    });
}
