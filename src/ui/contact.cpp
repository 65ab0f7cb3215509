/*
 * Hands the web site and mail addresses to a supplied opener, normally the desktop's URL handler
 * through OpenWithDesktop, and shows a message when the opener reports failure.
 */
#include "ui/contact.h"

#include <QDesktopServices>

namespace corvex {

bool OpenWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

void OpenWebSite(const UrlOpener& open, Ui& ui) {
  if (!open(QUrl(QString::fromLatin1(kWebSiteAddress)))) ui.ShowMessage(kNoBrowserMessage);
}

void OpenEmail(const UrlOpener& open, Ui& ui) {
  if (!open(QUrl(QString::fromLatin1(kEmailLink)))) ui.ShowMessage(kNoMailMessage);
}

}  // namespace corvex
