#pragma once
// The Help menu's contact links: the maker's web site and a mail link handed
// to the desktop's default browser or mail program.

#include <QUrl>
#include <functional>

#include "core/ports.h"

namespace corvex {

inline constexpr char kWebSiteAddress[] = "https://www.velmora.example/";
inline constexpr char kEmailLink[] = "mailto:support@velmora.example";
inline constexpr char kNoBrowserMessage[] = "Unable to start Web browser !";
inline constexpr char kNoMailMessage[] = "Unable to start email client!";

// Hands an address to the desktop; false when nothing could be started.
using UrlOpener = std::function<bool(const QUrl&)>;
// QDesktopServices::openUrl.
bool OpenWithDesktop(const QUrl& url);

// Both return at once; they do not wait for the browser or mail program.
void OpenWebSite(const UrlOpener& open, Ui& ui);
void OpenEmail(const UrlOpener& open, Ui& ui);

}  // namespace corvex
