#pragma once
// A panel of the status bar that never decides the window's width: a text
// longer than the room the bar gives it ends in "…", and its tooltip then
// holds the whole text (before any details the panel's tooltip has of its
// own). text() is always the whole text.

#include <QLabel>
#include <QString>

namespace corvex {

class StatusPanel : public QLabel {
 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  // The panel's text, and the details its tooltip shows below it (the
  // places a read met codes Windows-1252 lacks, a reason).
  void Show(const QString& text, const QString& details = {});
  // Whether the text is cut at the panel's width.
  bool elided() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowTip();

  QString details_;
};

}  // namespace corvex
