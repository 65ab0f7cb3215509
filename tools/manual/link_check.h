#pragma once
// The check of a manual's folder, as a reader's browser would find it: every
// link and picture of every page leads somewhere. Written apart from the
// pages' maker (manual_pages.h), reading the HTML on its own, so that a
// fault in how the maker names anchors or files cannot hide behind the
// same fault here.
//
// A page's link to a file must name a file of the folder (nothing outside
// it); with "#anchor", that page must have an element with that id; a link
// within the page ("#anchor") an element of its own. Addresses with a
// scheme are left alone on links (<a>), but a picture, stylesheet or script
// from outside the folder is a fault: the manual loads nothing from the
// network. Every page must be reached from index.html by following links,
// but for one that sends the reader on at once (a refresh, as the files
// that lead to the headings do): that is a way in, and where it sends must
// be in the folder, with the anchor on its page, like a link's target.

#include <filesystem>
#include <string>
#include <vector>

namespace corvex::manual {

struct LinkFault {
  std::string page;    // the file, relative to the folder
  std::string target;  // the address as written
  std::string reason;
};

std::vector<LinkFault> CheckManualFolder(const std::filesystem::path& folder);

}  // namespace corvex::manual
