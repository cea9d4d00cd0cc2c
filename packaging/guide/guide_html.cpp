// Turns the user guide (Markdown of a small, fixed kind) into one HTML page
// with a table of contents: guide_html GUIDE.md OUT.html.
// Understood: "#", "##", "###" headings with an optional {#anchor}, paragraphs,
// "-" and "1." lists, "> " notes, pictures on a line of their own, tables,
// and **bold**, `code` and [links](url) inside lines.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Replaces the four HTML-special characters. The result is used both in text and inside quoted
// attribute values (href, src, alt, id).
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// **bold**, `code` and [text](url) inside one line.
std::string Inline(const std::string& line) {
  std::string out;
  // The line is scanned left to right. Each construct is taken only when its closing marker is
  // found; otherwise the opening character is emitted as plain escaped text at the bottom of the
  // loop. Bold and link text are parsed again for nested markup, while code content is only
  // escaped.
  for (std::size_t i = 0; i < line.size();) {
    if (line.compare(i, 2, "**") == 0) {
      const std::size_t end = line.find("**", i + 2);
      if (end != std::string::npos) {
        out += "<strong>" + Inline(line.substr(i + 2, end - i - 2)) + "</strong>";
        i = end + 2;
        continue;
      }
    }
    if (line[i] == '`') {
      const std::size_t end = line.find('`', i + 1);
      if (end != std::string::npos) {
        out += "<code>" + Escape(line.substr(i + 1, end - i - 1)) + "</code>";
        i = end + 1;
        continue;
      }
    }
    if (line[i] == '[') {
      const std::size_t close = line.find("](", i);
      // If "](" is missing, end stays npos and the '[' is emitted literally. For "[a](b)", close
      // is 1 and end is 5, giving href "b" and text "a".
      const std::size_t end = close == std::string::npos ? close : line.find(')', close);
      if (end != std::string::npos) {
        out += "<a href=\"" + Escape(line.substr(close + 2, end - close - 2)) + "\">" +
               Inline(line.substr(i + 1, close - i - 1)) + "</a>";
        i = end + 1;
        continue;
      }
    }
    out += Escape(std::string(1, line[i]));
    ++i;
  }
  return out;
}

// Leading spaces and tabs are removed, and trailing spaces, tabs and CR are removed, so lines from
// CRLF files lose their CR. A line of only blanks becomes empty.
std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// One outer pipe is dropped at each end, then the rest is split on '|' and each cell is trimmed.
// For example, "| a | b |" gives "a" and "b".
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string inner = Trim(row);
  if (!inner.empty() && inner.front() == '|') inner.erase(0, 1);
  if (!inner.empty() && inner.back() == '|') inner.pop_back();
  std::stringstream in(inner);
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
  return cells;
}

struct Heading {
  int level;
  std::string text;
  std::string anchor;
};

// The level is the count of leading '#'. A trailing {#...} becomes the anchor, so "## Start
// {#start}" gives level 2, text "Start" and anchor "start". Because the rfind check comes first,
// back() is never called on empty text.
Heading ParseHeading(const std::string& line) {
  Heading h{0, {}, {}};
  while (h.level < static_cast<int>(line.size()) && line[static_cast<std::size_t>(h.level)] == '#') ++h.level;
  h.text = Trim(line.substr(static_cast<std::size_t>(h.level)));
  if (const auto open = h.text.rfind("{#"); open != std::string::npos && h.text.back() == '}') {
    h.anchor = h.text.substr(open + 2, h.text.size() - open - 3);
    h.text = Trim(h.text.substr(0, open));
  }
  return h;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// True for one or more digits followed by ". ": "12. x" is an item, while "1.x" and ". x" are not.
bool IsOrderedItem(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  return i > 0 && line.compare(i, 2, ". ") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: guide_html GUIDE.md OUT.html\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "guide_html: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  // This title is kept when the guide has no level-1 heading.
  std::string title = "Instrukcja";
  std::string body;
  std::string contents;
  std::string paragraph;
  std::string list;  // "ul" or "ol" while one is open
  // Consecutive text lines are collected in paragraph and joined with single spaces into one <p>
  // when a blank line or a block element ends them.
  auto closeParagraph = [&] {
    if (!paragraph.empty()) body += "<p>" + Inline(paragraph) + "</p>\n";
    paragraph.clear();
  };
  auto closeList = [&] {
    if (!list.empty()) body += "</" + list + ">\n";
    list.clear();
  };
  // Every block branch first closes any open paragraph or list. Table, list and note branches
  // advance n themselves to consume the lines that follow.
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = Trim(lines[n]);
    if (line.empty()) {
      closeParagraph();
      closeList();
    } else if (line[0] == '#') {
      closeParagraph();
      closeList();
      const Heading h = ParseHeading(line);
      if (h.level == 1) {
        title = h.text;
        // The placeholder marks where the table of contents goes once all headings are known.
        // continue keeps a level-1 heading out of that table.
        body += "<h1>" + Inline(h.text) + "</h1>\n@CONTENTS@\n";
        continue;
      }
      const std::string id = h.anchor.empty() ? std::string() : " id=\"" + Escape(h.anchor) + "\"";
      body += "<h" + std::to_string(h.level) + id + ">" + Inline(h.text) + "</h" + std::to_string(h.level) + ">\n";
      // Only level-2 headings that have an anchor are listed in the table of contents.
      if (h.level == 2 && !h.anchor.empty()) {
        contents += "<li><a href=\"#" + Escape(h.anchor) + "\">" + Inline(h.text) + "</a></li>\n";
      }
    } else if (StartsWith(line, "![")) {
      closeParagraph();
      closeList();
      const std::size_t close = line.find("](");
      const std::string alt = line.substr(2, close - 2);
      const std::string src = line.substr(close + 2, line.find(')', close) - close - 2);
      body += "<figure><img src=\"" + Escape(src) + "\" alt=\"" + Escape(alt) + "\"><figcaption>" + Inline(alt) +
              "</figcaption></figure>\n";
    } else if (line[0] == '|') {
      closeParagraph();
      closeList();
      body += "<table>\n<tr>";
      for (const std::string& cell : Cells(line)) body += "<th>" + Inline(cell) + "</th>";
      body += "</tr>\n";
      // A separator row beginning "|-" directly after the header is skipped. Every later line
      // whose trimmed text starts with '|' becomes a data row, until a blank line or any other
      // line.
      if (n + 1 < lines.size() && Trim(lines[n + 1]).rfind("|-", 0) == 0) ++n;
      while (n + 1 < lines.size() && !Trim(lines[n + 1]).empty() && Trim(lines[n + 1])[0] == '|') {
        body += "<tr>";
        for (const std::string& cell : Cells(lines[++n])) body += "<td>" + Inline(cell) + "</td>";
        body += "</tr>\n";
      }
      body += "</table>\n";
    } else if (StartsWith(line, "- ") || IsOrderedItem(line)) {
      closeParagraph();
      // Switching between "- " and numbered items closes the open list and opens one of the other
      // kind. Items of the same kind append to the list that is already open.
      const std::string kind = StartsWith(line, "- ") ? "ul" : "ol";
      if (list != kind) {
        closeList();
        body += "<" + kind + ">\n";
        list = kind;
      }
      // The item text starts after the first space, so "- x" gives "x" and "3. y" gives "y".
      std::string item = line.substr(line.find(' ') + 1);
      // Continuation lines of the item are indented.
      while (n + 1 < lines.size() && StartsWith(lines[n + 1], "  ") && !Trim(lines[n + 1]).empty() &&
             !StartsWith(Trim(lines[n + 1]), "- ") && !IsOrderedItem(Trim(lines[n + 1]))) {
        item += ' ';
        // The continuation line is trimmed and joined to the item with one space.
        item += Trim(lines[++n]);
      }
      body += "<li>" + Inline(item) + "</li>\n";
    } else if (StartsWith(line, "> ")) {
      closeParagraph();
      closeList();
      // Following lines that start with "> " after trimming are joined with spaces into the same
      // note paragraph.
      std::string note = line.substr(2);
      while (n + 1 < lines.size() && StartsWith(Trim(lines[n + 1]), "> ")) note += " " + Trim(lines[++n]).substr(2);
      body += "<p class=\"uwaga\">" + Inline(note) + "</p>\n";
    } else {
      // An unindented text line ends any open list, then joins the current paragraph.
      closeList();
      paragraph += (paragraph.empty() ? "" : " ") + line;
    }
  }
  closeParagraph();
  closeList();
  // The navigation block is left out entirely when no level-2 heading has an anchor.
  const std::string toc = contents.empty() ? std::string() : "<nav><h2>Spis treści</h2>\n<ol>\n" + contents + "</ol></nav>";
  // 10 is the length of "@CONTENTS@". Only the first placeholder is replaced.
  if (const auto at = body.find("@CONTENTS@"); at != std::string::npos) body.replace(at, 10, toc);

  // Binary mode writes "\n" unchanged on every platform.
  std::ofstream out(argv[2], std::ios::binary);
  out << "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(title)
      << "</title>\n<style>\n"
         "body{font-family:sans-serif;max-width:60em;margin:2em auto;padding:0 1em;line-height:1.45;color:#222}\n"
         "h1,h2,h3{color:#1b4577}h2{border-bottom:1px solid #ccd;margin-top:2em}\n"
         "figure{margin:1em 0}img{max-width:100%;border:1px solid #ccd}figcaption{font-size:90%;color:#555}\n"
         "table{border-collapse:collapse}td,th{border:1px solid #ccd;padding:.25em .5em;text-align:left}\n"
         "code{background:#f2f4f7;padding:0 .2em}.uwaga{background:#fff6e0;border-left:4px solid #e8892b;padding:.5em}\n"
         "</style>\n</head>\n<body>\n"
      << body << "</body>\n</html>\n";
  // A file that could not be opened also leaves the stream failed, so both cases end here with
  // exit code 1.
  if (!out) {
    std::cerr << "guide_html: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
