/*
 * Serves the site's HTML pages for people with a browser: a few fixed texts, the page of a shared
 * result and the page that confirms an e-mail address. AddSitePages registers a handler for each
 * path, and each handler answers through SendPage, which sets the status and the protective
 * headers. The share page is built from the link alone, by decrypting it with SharePayload, while
 * the confirmation page asks the account store. Text that comes from outside is escaped where it
 * is put into the markup.
 */
#include "HtmlPage.h"
#include "HttpRoutes.h"
#include "Routes.h"
#include "ServerContext.h"
#include "SharePayload.h"

namespace {

// Result ids of the share payload, as the game's statistics actions name them.
std::string ResultName(int64_t resultId) {
    // The phrase follows the player's name on the share page, so each one has to finish a
    // sentence: name "Ann" with id 7 reads "Ann won the game." An id without a case of its own
    // gets the neutral "played".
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

// The pages load nothing from elsewhere and are never framed, so a hostile site can neither inject
// script through a result's name nor lay the page under its own clicks.
constexpr const char* PAGE_POLICY = "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; "
                                    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The body is passed as finished markup, so a caller has to escape outside text before handing it
// over, as SharePage and the confirmation route do. Sending pages through here also keeps the
// headers the same on error pages.
void SendPage(WebResponse& response, int status, std::string_view title, std::string_view body) {
    response.status = status;
    response.SetContent(HtmlPage::Render(title, body), "text/html; charset=utf-8");
    // Keeps a browser from guessing another content type than the one declared.
    response.SetHeader("X-Content-Type-Options", "nosniff");
    // The policy must go on allowing inline styles, because the share page carries its style block
    // in the body. With default-src 'none', a page that needs a script, a font or an outside
    // picture would need its own entry in the policy first.
    response.SetHeader("Content-Security-Policy", PAGE_POLICY);
    // Says the same as frame-ancestors in the policy, for browsers that know just the older
    // header.
    response.SetHeader("X-Frame-Options", "DENY");
}

// The share page wears the game's neon look: a dark board, cyan and magenta rims, one glowing plate
// per result row. The style sits in the page itself, so the site's other pages keep theirs.
constexpr const char* SHARE_STYLE =
    "<style>"
    "body{background:radial-gradient(circle at 50% 0,#0b2a33 0,#041016 60%);color:#e8fdff;min-height:100vh;"
    "margin:0 auto;padding:1.5rem 1rem}"
    "header a{color:#19e3ff;text-shadow:0 0 12px #19e3ff99;letter-spacing:.08em}nav a{color:#7fe9ff}"
    ".card{background:linear-gradient(#12343a,#05080d);border:2px solid #ff2bd6;border-radius:1.2rem;"
    "box-shadow:0 0 22px #ff2bd666,inset 0 0 18px #19e3ff22;margin-top:1rem;padding:1.2rem 2rem 1.6rem}"
    "h1{color:#ffd23f;text-align:center;text-transform:uppercase;letter-spacing:.06em;margin:.2rem 0;"
    "text-shadow:0 0 14px #ffb21f99}"
    ".zv-who{text-align:center;font-size:1.25rem;color:#b8f7ff;margin:.3rem 0 1rem}"
    ".zv-who strong{color:#19e3ff}"
    ".zv-rows{width:100%;border-collapse:separate;border-spacing:0 .55rem}"
    ".zv-rows th,.zv-rows td{border:1px solid #19e3ff88;background:#0b1f24;padding:.55rem "
    "1rem;font-size:1.15rem}"
    ".zv-rows th{border-right:0;border-radius:.8rem 0 0 .8rem;color:#b8f7ff;font-weight:400}"
    ".zv-rows td{border-left:0;border-radius:0 .8rem .8rem "
    "0;text-align:right;font-weight:700;font-size:1.4rem}"
    ".zv-rows th::before{display:inline-block;width:1.8rem;font-size:1.2rem}"
    ".zv-rows tr:nth-child(1) th::before{content:'\\2605';color:#ffb21f}.zv-rows tr:nth-child(1) "
    "td{color:#ffb21f}"
    ".zv-rows tr:nth-child(2) th::before{content:'\\25B2';color:#19e3ff}.zv-rows tr:nth-child(2) "
    "td{color:#19e3ff}"
    ".zv-rows tr:nth-child(3) th::before{content:'\\269B';color:#19e3ff}.zv-rows tr:nth-child(3) "
    "td{color:#19e3ff}"
    ".zv-rows tr:nth-child(4) th::before{content:'\\25C6';color:#ff2bd6}.zv-rows tr:nth-child(4) "
    "td{color:#ff2bd6}"
    ".zv-rows tr:nth-child(5) th::before{content:'\\26A1';color:#9dff3a}.zv-rows tr:nth-child(5) "
    "td{color:#9dff3a}"
    ".zv-cta{text-align:center;margin-top:1.2rem;font-size:1.2rem;color:#b8f7ff}"
    ".zv-cta a{display:inline-block;margin-left:.8rem;padding:.45rem 1.4rem;border:2px solid #19e3ff;"
    "border-radius:1rem;color:#e8fdff;font-weight:700;text-decoration:none;box-shadow:0 0 12px #19e3ff88}"
    "</style>";

// Builds the body of the share page: style block, sentence, table and link to the game. The order
// of the rows is tied to SHARE_STYLE, which picks icon and colour by row number: the first row
// gets the star, the second the triangle, the fifth the lightning bolt. Moving or inserting a row
// shifts the icons unless the style changes too. The e-mail address, which the payload also
// carries, is not shown.
std::string SharePage(const ShareResult& result) {
    // The label goes into the markup as it is, so it has to be a literal from this code; the value
    // is escaped.
    auto cell = [](std::string_view label, const std::string& value) {
        return "<tr><th>" + std::string(label) + "</th><td>" + HtmlPage::Escape(value) + "</td></tr>";
    };
    return std::string(SHARE_STYLE) + "<p class=\"zv-who\"><strong>" + HtmlPage::Escape(result.name) +
           "</strong> " + ResultName(result.resultId) + ".</p><table class=\"zv-rows\">" +
           cell("Score", std::to_string(result.score)) + cell("Level", std::to_string(result.level)) +
           cell("Electrons", std::to_string(result.softCurrency)) +
           cell("Crystals", std::to_string(result.hardCurrency)) +
           cell("Super weapon", std::to_string(result.superWeapon)) +
           "</table><p class=\"zv-cta\">Can you beat it?<a href=\"/\">Play Zorvantis</a></p>";
}

} // namespace

// The handlers run later than this call. The confirmation handler keeps a reference to the
// context, so the context must live as long as the routes do; the others capture nothing.
void AddSitePages(HttpRoutes& routes, ServerContext& context) {
    routes.Get("/", [](const WebRequest&, WebResponse& response) {
        SendPage(
            response, 200, "Welcome",
            "<p>Steer the Electron through thirteen levels of electronic components, collect every flash "
            "and beat the super boss of each level.</p><p>Sign in inside the game to join the "
            "leaderboard and earn friend bonuses.</p>");
    });
    // The rules are fixed text, not read from the code that grants the bonuses, so a changed rule
    // has to be changed here as well.
    routes.Get("/bonuses", [](const WebRequest&, WebResponse& response) {
        SendPage(
            response, 200, "Bonus rules",
            "<ul><li>Get your own code in the friends panel and hand it to your friends.</li>"
            "<li>A friend who enters your code once gets a welcome bonus; you get a bonus for every friend."
            "</li><li>Each bonus is collected once; your e-mail address must be confirmed to hand out a "
            "code.</li><li>Follow the game on a social network once for a one-time Electrons reward.</li>"
            "<li>Log in every day for the daily bonus; the streak grows with every day you "
            "collect.</li></ul>");
    });
    routes.Get("/info/terms-of-service", [](const WebRequest&, WebResponse& response) {
        SendPage(
            response, 200, "Terms of service",
            "<p>The game is offered as it is. Play fair: results and bonuses obtained by tampering with the "
            "game or its requests are removed. You may delete your account at any time from the friends "
            "panel; this removes all data kept for it.</p>");
    });
    // Tells players what is stored about them, so a new kind of stored data calls for a change to
    // this text too.
    routes.Get("/info/privacy-policy", [](const WebRequest&, WebResponse& response) {
        SendPage(
            response, 200, "Privacy policy",
            "<p>For an account we keep your name, your e-mail address and a salted hash of your password "
            "(never the password itself). The leaderboard shows your name and best score. Play statistics "
            "and error reports carry a random install key, the app version and the game state, no personal "
            "data. Deleting your account removes its data and its leaderboard results.</p>");
    });
    routes.Get("/contact", [](const WebRequest&, WebResponse& response) {
        SendPage(response, 200, "Contact",
                 "<p>Write to the game's makers through the store page of the game.</p>");
    });
    // The first group is the initialization vector with exactly 32 hex digits, the second the data
    // with its checksum. The pattern bounds the data at 8192 digits, so longer input never reaches
    // the decryption, and asks for at least 4, the length of the checksum.
    routes.Get(R"(/share/([0-9a-fA-F]{32})/([0-9a-fA-F]{4,8192}))", [](const WebRequest& request,
                                                                       WebResponse& response) {
        const std::optional<ShareResult> result = SharePayload::Read(request.matches[1], request.matches[2]);
        // Links that match the pattern can still fail on the checksum, the cipher or the record
        // inside. They share one answer, which does not say which step failed.
        if (!result) {
            SendPage(response, 400, "Unreadable result",
                     "<p>This link does not hold a result that can be read.</p>");
            return;
        }
        // Nothing is looked up or stored: the page shows what the link holds, so the same link
        // gives the same result each time.
        SendPage(response, 200, "A Zorvantis result", SharePage(*result));
    });
    // Accepts 64 hex digits in lower case only; a link with capitals does not match this route and
    // so does not get to the account store.
    routes.Get(R"(/confirm-email/([0-9a-f]{64}))",
               [&context](const WebRequest& request, WebResponse& response) {
                   // Opening the link is what confirms the address; there is no further button. On
                   // success the store gives back the address, which the page shows.
                   const std::optional<std::string> email = context.accounts.Confirm(request.matches[1]);
                   if (!email) {
                       SendPage(response, 404, "Link not valid",
                                "<p>This confirmation link is not valid or was used already.</p>");
                       return;
                   }
                   // The address is text a user typed, so it is escaped before it joins the
                   // markup.
                   SendPage(response, 200, "E-mail address confirmed",
                            "<p>Thank you: the address " + HtmlPage::Escape(*email) + " is confirmed.</p>");
               });
}
