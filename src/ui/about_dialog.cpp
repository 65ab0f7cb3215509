/*
 * Builds the About dialog. The icon on the left spans three rows, with the title, the version and
 * the translated notice to its right, and OK alone on a bottom row. The layout fixes the dialog's
 * size to its contents.
 */
#include "ui/about_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "core/config.h"
#include "ui/app_icon.h"

namespace corvex {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(tr("About %1").arg(QString::fromLatin1(kAppTitle)));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("picIcon"));
  icon->setPixmap(AppIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  auto* title = new QLabel(QString::fromLatin1(kAppTitle), this);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont title_font = title->font();
  // The title is half again the default point size, and bold.
  title_font.setPointSizeF(title_font.pointSizeF() * 1.5);
  title_font.setBold(true);
  title->setFont(title_font);

  // The version string is compiled in from the CORVEX_VERSION macro.
  auto* version = new QLabel(tr("Version %1").arg(QStringLiteral(CORVEX_VERSION)), this);
  version->setObjectName(QStringLiteral("lblVersion"));

  // The legal notice, a line break, the comments.
  auto* description = new QLabel(tr(kLegalNotice) + QLatin1Char('\n') + tr(kComments), this);
  description->setObjectName(QStringLiteral("lblDescription"));
  description->setWordWrap(true);
  // Plain text, so nothing in the notice is taken as rich-text markup.
  description->setTextFormat(Qt::PlainText);
  // A minimum width of about 48 average characters keeps the wrapped notice from collapsing into a
  // narrow column.
  description->setMinimumWidth(description->fontMetrics().averageCharWidth() * 48);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  // As the default button, OK is pressed by Enter.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, 3, 1);
  grid->addWidget(title, 0, 1);
  grid->addWidget(version, 1, 1);
  grid->addWidget(description, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  grid->addLayout(buttons, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // The dialog takes its layout's size and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace corvex
