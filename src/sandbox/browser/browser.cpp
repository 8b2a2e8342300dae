/*
 * Stands in for a phone's browser: it receives the addresses that the game opens and picks a login
 * page, a wallet page or a plain page for them. The constructor installs Open as the handler and
 * the destructor takes it away. A plain page fetches only addresses of the sandbox's own servers
 * and reduces the answer to a title and paragraphs. The address of a login is also kept in the
 * sandbox's state, from which RestoreLogin can open it again after a restart.
 */
#include "sandbox/browser/browser.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "sandbox/browser/login_page.h"
#include "sandbox/browser/wallet_page.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

// Written by PageFor when a login page opens; read and removed by RestoreLogin.
constexpr auto lastLoginKey = "browser.last_login";

/// A query may hold a secret.
std::string WithoutQuery(const std::string& address) {
    // With neither sign present the search gives npos, and the whole address is kept.
    return address.substr(0, address.find_first_of("?#"));
}

/// What a page says, as a browser shows it.
struct PageText {
    /// Empty when the page names none.
    std::string title;
    /// Paragraphs, a blank line between two.
    std::string body;
};

std::string DecodeEntities(std::string text) {
    // "&amp;" has to come last: "&amp;lt;" then ends as the text "&lt;". Replaced first, it would
    // leave an "&lt;" that the next step turns into "<".
    static const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) text = Replace(text, entity, character);
    return text;
}

/// Each non-blank line of `text` with its spaces squeezed, a blank line between paragraphs.
std::string Paragraphs(const std::string& text) {
    // The lines " a   b ", " c", " " and "d" become "a b", "c", a blank line and "d".
    std::vector<std::string> paragraphs;
    std::string paragraph;
    for (const std::string& line : Split(text, '\n')) {
        std::string squeezed;
        for (const char c : line) {
            const bool isSpace = c == ' ' || c == '\t' || c == '\r';
            if (!isSpace) {
                squeezed += c;
            } else if (!squeezed.empty() && squeezed.back() != ' ') {
                squeezed += ' ';
            }
        }
        squeezed = TrimEnd(squeezed);
        if (!squeezed.empty()) {
            paragraph += (paragraph.empty() ? "" : "\n") + squeezed;
        } else if (!paragraph.empty()) {
            // Hands the paragraph over and leaves it empty, so further blank lines add nothing.
            paragraphs.push_back(std::exchange(paragraph, {}));
        }
    }
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
    return Join(paragraphs, "\n\n");
}

bool EndsABlock(std::string_view tag) {
    // Opening and closing tags both count. The doubled breaks do no harm, since Paragraphs folds
    // them into one. Names must arrive in lower case.
    static constexpr std::string_view blocks[] = {"p",  "br", "div", "li", "ul", "ol",      "tr",     "table",
                                                  "h2", "h3", "h4",  "h5", "h6", "section", "article"};
    return std::ranges::find(blocks, tag) != std::end(blocks);
}

/// The first heading and the text after it; what stands before the heading is the sandbox's mark, which the sheet
/// carries already. Scanned by hand: a page may be long, and a backtracking pattern would go deep.
PageText HtmlText(std::string_view html) {
    // Tag names are looked up in this copy and text is taken from `html`, with the same positions,
    // so lowering must not change the length.
    const std::string lower = ToLower(html);
    PageText page;
    std::string body;
    // Where text goes: to the body, to the title from the first h1 until its end tag, then to the
    // body again.
    std::string* into = &body;
    bool hasHeading = false;
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t open = html.find('<', at);
        *into += html.substr(at, open == std::string_view::npos ? open : open - at);
        if (open == std::string_view::npos) break;
        // Comments are handled before tags because a ">" inside one would end the search for the
        // tag's end too early. An unclosed comment swallows the rest.
        if (html.substr(open).starts_with("<!--")) {
            const std::size_t end = html.find("-->", open);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t close = html.find('>', open);
        // A "<" that is never closed ends the scan, and what follows it is dropped.
        if (close == std::string_view::npos) break;
        at = close + 1;
        // Within bounds, since a ">" was found after `open`.
        const bool isEnd = html[open + 1] == '/';
        const std::size_t nameBegin = open + (isEnd ? 2 : 1);
        // The slash among the delimiters makes "<br/>" give "br".
        const std::size_t nameEnd = std::min(lower.find_first_of(" \t\r\n/>", nameBegin), close);
        const std::string_view tag = std::string_view(lower).substr(nameBegin, nameEnd - nameBegin);
        // The content of these elements is no visible text, so the scan jumps behind the end tag,
        // or to the end of the page if there is none. The title shown therefore comes from the h1,
        // not from the title element.
        if (!isEnd && (tag == "head" || tag == "script" || tag == "style" || tag == "title")) {
            const std::size_t end = lower.find("</" + std::string(tag), at);
            const std::size_t endClose = end == std::string::npos ? end : lower.find('>', end);
            at = endClose == std::string::npos ? html.size() : endClose + 1;
        } else if (tag == "h1" && !isEnd && !hasHeading) {
            hasHeading = true;
            body.clear();
            into = &page.title;
        } else if (tag == "h1" && isEnd && into == &page.title) {
            into = &body;
        } else if (EndsABlock(tag)) {
            *into += "\n\n";
        }
    }
    // Entities are decoded after the tags are gone, so "&lt;b&gt;" is shown as "<b>" and not taken
    // for a tag. Line breaks in the title become spaces.
    page.title = Replace(Paragraphs(DecodeEntities(page.title)), "\n", " ");
    page.body = Paragraphs(DecodeEntities(body));
    return page;
}

/// A first line that stands alone is the heading.
PageText PlainText(const std::string& text) {
    const std::string paragraphs = Paragraphs(text);
    // In "Title", a blank line, "Text", both searches give 5, so "Title" is the heading. When two
    // lines precede the blank line the first line end comes earlier, and everything stays in the
    // body.
    const std::size_t firstBreak = paragraphs.find("\n\n");
    const std::size_t firstLineEnd = paragraphs.find('\n');
    if (firstBreak == std::string::npos || firstLineEnd != firstBreak) return {.body = paragraphs};
    return {.title = paragraphs.substr(0, firstBreak), .body = paragraphs.substr(firstBreak + 2)};
}

std::optional<PageText> TextOf(const HttpResponse& response) {
    // Compared by prefix because a charset may follow the type. A response without the header
    // counts as no text.
    const std::string type = ToLower(response.headers.Find("Content-Type").value_or(""));
    if (type.starts_with("text/html")) return HtmlText(response.body);
    if (type.starts_with("text/")) return PlainText(response.body);
    return std::nullopt;
}

class PlainPage final : public OutsidePage {
public:
    explicit PlainPage(const std::string& address) : OutsidePage("sandbox/browser_page") {
        SetText("Address", WithoutQuery(address));
        screen->OnClick("BrowserClose", [this] { Close(); });
        // The added slash ends the host and port, so a server on port 80 does not also match port
        // 8080. For other addresses the page shows just the address, without its query.
        if (address.starts_with(Settings::Get("servers.url") + "/")) Load(address);
    }

private:
    // Pages of the sandbox's own servers are loaded, as a browser would: a campaign's visit counts only then.
    Task<> Load(std::string address) {
        SetText("Explanation", "Loading...");
        const HttpResponse response = co_await Http::Send({.url = address});
        if (!response.Succeeded()) co_return SetText("Explanation", ReasonOf(response));
        const std::optional<PageText> text = TextOf(response);
        if (!text) co_return SetText("Explanation", "A phone would show this file now.");
        // A page without a title leaves the one that the screen came with.
        if (!text->title.empty()) SetText("Title", text->title);
        SetText("Explanation", text->body);
    }
};

}  // namespace

Browser::Browser(Sandbox& itsSandbox) : StandIn(itsSandbox, "browser") {
    sandbox.switches.DeclareFlag("browser", true, "Off: no application takes an address that the game opens.");
    // The handler holds `this`, which is why the destructor has to replace it with an empty one.
    AddressOpener::SetHandler([this](const std::string& address) { return Open(address); });
    Engine::afterFirstScene.Subscribe(this, &Browser::RestoreLogin);
}

Browser::~Browser() {
    AddressOpener::SetHandler({});
}

bool Browser::Open(const std::string& address) {
    // Declined addresses are neither recorded nor shown, and a page already open stays.
    if (!sandbox.switches.Flag("browser")) return false;
    Record("open", WithoutQuery(address));
    // The old page is closed first, but the object lives until the new page has been built and
    // takes its place.
    if (page) page->Close();
    page = PageFor(address);
    return true;
}

std::unique_ptr<OutsidePage> Browser::PageFor(const std::string& address) {
    // The special pages are asked first; the plain page takes whatever they leave.
    if (LoginPage::Takes(address)) {
        sandbox.state.Set(lastLoginKey, address);
        return std::make_unique<LoginPage>(address);
    }
    if (WalletPage::Takes(address)) return std::make_unique<WalletPage>(address);
    return std::make_unique<PlainPage>(address);
}

// A phone's browser outlives the game, so a login that was left open can still be finished after a restart.
Task<> Browser::RestoreLogin() {
    const std::string stored = sandbox.state.Get(lastLoginKey);
    if (stored.empty()) co_return;
    // Removed before the server is asked, so a login that is over is forgotten. If it is still
    // open, Open leads to PageFor, which stores the address again with the present host.
    sandbox.state.Remove(lastLoginKey);
    const std::string address = LoginPage::OnPresentHost(stored);
    if ((co_await Http::Send({.url = address})).Succeeded()) Open(address);
}

}  // namespace sw::Sandbox
