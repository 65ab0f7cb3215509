// corvex-manual: makes the manual's folder at build time (docs/CMakeLists.txt
// runs it) from the documents' HTML fragments that cmark-gfm wrote.
//
//   corvex-manual --out DIR --version V --stylesheet FILE
//                 [--page SOURCE FRAGMENT NAME CAPTION]... [--file SOURCE PATH NAME]...
//
// --page: the document SOURCE (its path in the sources), its fragment, the
// page's file NAME in DIR and what the index calls it (CAPTION "-": the
// page's title). --file: a picture the documents show, copied to DIR/NAME.
// The index is DIR/index.html, the stylesheet DIR/manual.css; each heading
// of a page has a file that leads to it, DIR/sections/PAGE/ID.html.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "manual_pages.h"

namespace {

namespace fs = std::filesystem;
using corvex::manual::FileMap;

struct PageSource {
  std::string source;
  fs::path fragment;
  std::string name;
  std::string caption;
};

struct FileSource {
  std::string source;
  fs::path path;
  std::string name;
};

bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

int Usage() {
  std::cerr << "usage: corvex-manual --out DIR --version V --stylesheet FILE "
               "[--page SOURCE FRAGMENT NAME CAPTION]... [--file SOURCE PATH NAME]...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  fs::path out;
  fs::path stylesheet;
  std::string version;
  std::vector<PageSource> pages;
  std::vector<FileSource> files;
  for (std::size_t i = 0; i < args.size();) {
    const std::string& option = args[i];
    const std::size_t left = args.size() - i - 1;
    if (option == "--out" && left >= 1) {
      out = args[i + 1];
      i += 2;
    } else if (option == "--version" && left >= 1) {
      version = args[i + 1];
      i += 2;
    } else if (option == "--stylesheet" && left >= 1) {
      stylesheet = args[i + 1];
      i += 2;
    } else if (option == "--page" && left >= 4) {
      pages.push_back({args[i + 1], args[i + 2], args[i + 3], args[i + 4]});
      i += 5;
    } else if (option == "--file" && left >= 3) {
      files.push_back({args[i + 1], args[i + 2], args[i + 3]});
      i += 4;
    } else {
      return Usage();
    }
  }
  if (out.empty() || stylesheet.empty() || pages.empty()) return Usage();

  std::error_code error;
  fs::create_directories(out, error);
  if (error) {
    std::cerr << "corvex-manual: cannot make " << out << ": " << error.message() << "\n";
    return 1;
  }
  FileMap map;
  for (const PageSource& page : pages) map.emplace(page.source, page.name);
  for (const FileSource& file : files) map.emplace(file.source, file.name);

  std::vector<corvex::manual::IndexEntry> index;
  for (const PageSource& source : pages) {
    std::string fragment;
    if (!ReadFile(source.fragment, fragment)) {
      std::cerr << "corvex-manual: cannot read " << source.fragment << "\n";
      return 1;
    }
    const corvex::manual::Page page = corvex::manual::RenderPage(fragment, source.source, map);
    if (page.title.empty()) {
      std::cerr << "corvex-manual: " << source.source << " has no level-1 heading for a title\n";
      return 1;
    }
    if (!WriteFile(out / source.name, corvex::manual::PageDocument(page, version))) {
      std::cerr << "corvex-manual: cannot write " << (out / source.name) << "\n";
      return 1;
    }
    for (const corvex::manual::Section& heading : page.headings) {
      const std::string name = corvex::manual::SectionPageName(source.name, heading.id);
      if (name.empty()) continue;
      const fs::path path = out / name;
      fs::create_directories(path.parent_path(), error);
      if (error ||
          !WriteFile(path, corvex::manual::SectionDocument(source.name, heading, version))) {
        std::cerr << "corvex-manual: cannot write " << path << "\n";
        return 1;
      }
    }
    index.push_back(
        {source.name, source.caption == "-" ? page.title : source.caption, page.sections});
  }
  if (!WriteFile(out / corvex::manual::kIndex, corvex::manual::IndexDocument(index, version))) {
    std::cerr << "corvex-manual: cannot write the index in " << out << "\n";
    return 1;
  }
  files.push_back({{}, stylesheet, corvex::manual::kStylesheet});
  for (const FileSource& file : files) {
    fs::copy_file(file.path, out / file.name, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::cerr << "corvex-manual: cannot copy " << file.path << ": " << error.message() << "\n";
      return 1;
    }
  }
  return 0;
}
