#include "ui/basic/basic_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/basic/basic_settings.h"
#include "core/clock/clock.h"
#include "core/operations/transactions.h"
#include "ui/basic/af_check.h"
#include "ui/core_texts.h"
#include "ui/marks/switch_marks.h"
#include "ui/marks/text_1252.h"
#include "ui/widgets.h"

namespace corvex {

namespace {

constexpr int kPiLength = 4;
constexpr int kAfLength = 7;

QLineEdit* MakeField(const char* name, int limit, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(limit);
  edit->setValidator(new SettingsTextValidator(edit));
  return edit;
}

QLineEdit* MakeDisplay(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignCenter);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

QCheckBox* MakeCheck(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The typing limit holds for what the operator types; a longer text that a
// file or the encoder brought is still shown whole (and can only shrink).
void ShowField(QLineEdit* edit, const std::string& bytes, int limit) {
  const QString text = FromCp1252(bytes);
  edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
  if (edit->text() != text) edit->setText(text);
}

void TakeField(QLineEdit* edit, const QString& text, int limit, std::string& target) {
  edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
  target = ToCp1252(text);
}

// A check box value of the model; grayed (a file can bring it) is shown as
// the partial state.
void ShowCheck(QCheckBox* box, CheckState value) {
  box->setTristate(value == CheckState::kGrayed);
  box->setCheckState(value == CheckState::kGrayed    ? Qt::PartiallyChecked
                     : value == CheckState::kChecked ? Qt::Checked
                                                     : Qt::Unchecked);
}

CheckState TakeCheck(QCheckBox* box) {
  const CheckState value = Check(box->checkState() == Qt::Checked);
  box->setTristate(false);
  return value;
}

void SetText(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

// The PC clock in the RDS clock's own form, "HH:MM  DD/MM/YY" (the text of
// the clock dialog and the CT frame), so that the two read alike side by
// side.
QString PcClockText(const LocalDateTime& now) {
  return QString::asprintf("%02d:%02d  %02d/%02d/%02d", now.hour, now.minute, now.day, now.month,
                           now.year % 100);
}

}  // namespace

BasicTab::BasicTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("tabBasic"));
  BuildLayout();
  Connect();
  ShowModel(Section::kAll, -1);
}

void BasicTab::BuildLayout() {
  // Identification
  auto* identification = new QGroupBox(tr("Identification"), this);
  identification->setObjectName(QStringLiteral("fraIdentification"));
  pi_ = MakeField("txtProgID", kPiLength, identification);
  pi_->setValidator(new PiTextValidator(pi_));
  pi_->setMaximumWidth(pi_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")) + 16);
  auto* identification_form = new QFormLayout(identification);
  identification_form->addRow(tr("PI"), pi_);

  // Program
  auto* program = new QGroupBox(tr("Program"), this);
  program->setObjectName(QStringLiteral("fraProgram"));
  program_type_ = new QComboBox(program);
  program_type_->setObjectName(QStringLiteral("cboProgramType"));
  for (int code = 0; code < static_cast<int>(kProgramTypeNames.size()); ++code) {
    program_type_->addItem(ProgramTypeText(code));
  }
  program_type_->setMaxVisibleItems(16);
  music_speech_ = new QComboBox(program);
  music_speech_->setObjectName(QStringLiteral("cboMusicSpeech"));
  for (int position = 0; position < static_cast<int>(kMusicSpeechNames.size()); ++position) {
    music_speech_->addItem(MusicSpeechText(position));
  }
  auto* program_form = new QFormLayout(program);
  program_form->addRow(tr("Program Type"), program_type_);
  program_form->addRow(tr("Music / Speech"), music_speech_);

  // Traffic
  auto* traffic = new QGroupBox(tr("Traffic"), this);
  traffic->setObjectName(QStringLiteral("fraTraffic"));
  traffic_program_ = MakeCheck("chkTrafficProgram", tr("Traffic Program"), traffic);
  traffic_announce_ = MakeToggle("togTrafficAnnounce", tr("Traffic Announcement"), traffic);
  auto* traffic_layout = new QVBoxLayout(traffic);
  traffic_layout->addWidget(traffic_program_);
  traffic_layout->addWidget(traffic_announce_);

  // Time and Date
  auto* time_date = new QGroupBox(tr("Time and Date"), this);
  time_date->setObjectName(QStringLiteral("fraTimeDate"));
  pc_time_ = MakeDisplay("txtTimeDatePC", time_date);
  rds_time_ = MakeDisplay("txtTimeDateRDS", time_date);
  const int clock_width =
      rds_time_->fontMetrics().horizontalAdvance(QStringLiteral("00:00  00/00/00")) + 24;
  pc_time_->setMinimumWidth(clock_width);
  rds_time_->setMinimumWidth(clock_width);
  sync_ct_ = MakeButton("cmdSyncCT", tr("Sync"), time_date);
  modify_ct_ = MakeButton("cmdModifyCT", tr("Modify"), time_date);
  send_ct_ = MakeCheck("chkSendCTEnable", tr("Send CT Information"), time_date);
  clock_enable_ = MakeToggle("togClockEnable", tr("Enable"), time_date);
  auto* time_grid = new QGridLayout(time_date);
  time_grid->addWidget(new QLabel(tr("PC"), time_date), 0, 0);
  time_grid->addWidget(pc_time_, 0, 1, 1, 2);
  time_grid->addWidget(new QLabel(tr("RDS"), time_date), 1, 0);
  time_grid->addWidget(rds_time_, 1, 1, 1, 2);
  time_grid->addWidget(sync_ct_, 2, 1);
  time_grid->addWidget(modify_ct_, 2, 2);
  time_grid->addWidget(send_ct_, 3, 0, 1, 3);
  time_grid->addWidget(clock_enable_, 4, 0, 1, 3);
  // A wide frame widens the clocks and buttons, not the labels' column.
  time_grid->setColumnStretch(1, 1);
  time_grid->setColumnStretch(2, 1);

  // Decoder Identification
  auto* decoder = new QGroupBox(tr("Decoder Identification"), this);
  decoder->setObjectName(QStringLiteral("fraDecoderIdentification"));
  stereo_ = MakeCheck("chkStereo", tr("Stereo"), decoder);
  artificial_ = MakeCheck("chkArtificial", tr("Artificial Head"), decoder);
  compressed_ = MakeCheck("chkCompressed", tr("Compressed"), decoder);
  dynamic_ = MakeCheck("chkDynamic", tr("Dynamic PTY"), decoder);
  auto* decoder_layout = new QVBoxLayout(decoder);
  for (QCheckBox* box : {stereo_, artificial_, compressed_, dynamic_}) {
    decoder_layout->addWidget(box);
  }

  // Alternative Frequencies
  auto* frequencies = new QGroupBox(tr("Alternative Frequencies"), this);
  frequencies->setObjectName(QStringLiteral("fraAlternativeFrequencies"));
  auto* af_grid = new QGridLayout(frequencies);
  const int af_width = fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 24;
  for (int i = 0; i < kAfLength; ++i) {
    const QByteArray name = "txtAF" + QByteArray::number(i + 1);
    af_[i] = MakeField(name.constData(), kAfLength, frequencies);
    af_[i]->setMinimumWidth(af_width);
    af_[i]->setMaximumWidth(af_width + 24);
    auto* label = new QLabel(tr("AF %1").arg(i + 1), frequencies);
    label->setBuddy(af_[i]);
    af_grid->addWidget(label, i, 0);
    af_grid->addWidget(af_[i], i, 1);
    af_grid->addWidget(new QLabel(tr("MHz"), frequencies), i, 2);
  }
  af_grid->setColumnStretch(3, 1);

  read_ = MakeButton("cmdReadBasic", tr("&Read"), this);
  send_ = MakeButton("cmdSendBasic", tr("&Send"), this);
  clear_ = MakeButton("cmdClearBasicPage", tr("C&lear"), this);

  // The frames are as large as what they hold and stay together at the top
  // of the tab, centred across it, Read, Send and Clear right under them at
  // the right edge of the last column: a large window shows the same
  // compact block in its middle, not frames stretched around a few fields
  // nor a block in a corner beside an empty tab.
  auto* columns = new QGridLayout;
  columns->addWidget(identification, 0, 0);
  columns->addWidget(program, 1, 0);
  columns->addWidget(traffic, 2, 0);
  columns->addWidget(time_date, 0, 1, 2, 1);
  columns->addWidget(decoder, 2, 1);
  columns->addWidget(frequencies, 0, 2, 3, 1);
  for (QGroupBox* frame : {identification, program, traffic, time_date, decoder, frequencies}) {
    // A frame taller than its fields (beside a taller one in its row) keeps
    // them at its top.
    if (auto* box = qobject_cast<QBoxLayout*>(frame->layout())) box->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(frame->layout())) {
      grid->setRowStretch(grid->rowCount(), 1);
    }
    if (auto* form = qobject_cast<QFormLayout*>(frame->layout())) {
      form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    }
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(read_);
  buttons->addWidget(send_);
  buttons->addWidget(clear_);

  auto* block = new QVBoxLayout;
  block->addLayout(columns);
  block->addLayout(buttons);
  auto* across = new QHBoxLayout;
  across->addStretch(1);
  across->addLayout(block);
  across->addStretch(1);
  auto* page = new QVBoxLayout(this);
  page->addLayout(across);
  page->addStretch(1);

  // Keyboard order: down the first column, then the second, the third, the
  // buttons.
  QList<QWidget*> order{
      pi_,         program_type_, music_speech_, traffic_program_, traffic_announce_,
      sync_ct_,    modify_ct_,    send_ct_,      clock_enable_,    stereo_,
      artificial_, compressed_,   dynamic_};
  for (QLineEdit* edit : af_) order.append(edit);
  order.append({read_, send_, clear_});
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void BasicTab::Connect() {
  BasicSettings& basic = context_.session().config.basic;
  connect(pi_, &QLineEdit::textEdited, this,
          [this, &basic](const QString& text) { TakeField(pi_, text, kPiLength, basic.pi); });
  // Typed, read or loaded: a PI that cannot be sent is marked at once, not
  // only when Send refuses it.
  connect(pi_, &QLineEdit::textChanged, this, [this] { ShowPiMark(pi_); });
  for (int i = 0; i < kAfLength; ++i) {
    connect(af_[i], &QLineEdit::textEdited, this, [this, &basic, i](const QString& text) {
      TakeField(af_[i], AfStoredText(text), kAfLength, basic.af[i]);
    });
    // Typed, read or loaded: a value that goes out as 0 is marked at once.
    connect(af_[i], &QLineEdit::textChanged, this, [this, i] { ShowAfMark(af_[i]); });
  }
  connect(program_type_, &QComboBox::activated, this,
          [&basic](int position) { basic.program_type = position; });
  connect(music_speech_, &QComboBox::activated, this,
          [&basic](int position) { basic.music_speech = position; });
  const std::array<std::pair<QCheckBox*, CheckState*>, 5> checks{
      {{traffic_program_, &basic.traffic_program},
       {stereo_, &basic.stereo},
       {artificial_, &basic.artificial},
       {compressed_, &basic.compressed},
       {dynamic_, &basic.dynamic}}};
  for (const auto& check : checks) {
    // Plain copies: C++20 lets a lambda capture a structured binding, clang 14 does not yet.
    QCheckBox* box = check.first;
    CheckState* value = check.second;
    connect(box, &QCheckBox::clicked, this, [box, value] { *value = TakeCheck(box); });
  }
  connect(send_ct_, &QCheckBox::clicked, this,
          [this] { context_.session().config.clock.send_ct = TakeCheck(send_ct_); });

  // The live switches: only a change the operator makes goes to the encoder
  // (clicked is not emitted when the program sets the button).
  connect(traffic_announce_, &QPushButton::clicked, this,
          [this](bool pressed) { context_.SendLiveSwitch(LiveSwitch::kTrafficAnnounce, pressed); });
  connect(clock_enable_, &QPushButton::clicked, this,
          [this](bool pressed) { context_.SendLiveSwitch(LiveSwitch::kClock, pressed); });

  static constexpr SettingsScope kBasicScope{MainTab::kBasic, 0};
  connect(read_, &QPushButton::clicked, this, [this] {
    if (!context_.BeginExchange(AppContext::Exchange::kRead, kBasicScope)) return;
    (void)context_.RunTransaction({TransactionKind::kReadBasic}, ReadBasic, true);
  });
  connect(send_, &QPushButton::clicked, this, [this] {
    if (!context_.BeginExchange(AppContext::Exchange::kSend, kBasicScope)) return;
    (void)context_.RunTransaction({TransactionKind::kSendBasic}, SendBasic, false);
  });
  connect(clear_, &QPushButton::clicked, this, [this] {
    const LocalDateTime now = context_.Now();
    // The encoder keeps what it had: the cleared switches say "not known".
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Clear"),
        [this, now](Session& session, Ui&) {
          ClearBasicPage(session, now);
          context_.confirmed_switches().Forget({.ta = true, .clock = true});
        },
        true);
  });
  connect(sync_ct_, &QPushButton::clicked, this, [this] {
    const LocalDateTime now = context_.Now();
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Sync"),
        [now](Session& session, Ui&) { SyncCT(session, now); }, false);
  });

  // Each field's edit is one step of the edit history once it is complete:
  // a text field's when it is left or confirmed with Enter, a list's or a
  // check box's at once. Typing shows the settings as modified.
  for (QLineEdit* edit : af_) {
    connect(edit, &QLineEdit::textEdited, this, [this] { context_.EditTyped(); });
    connect(edit, &QLineEdit::editingFinished, this,
            [this] { context_.EditCommitted(kFieldEditStep); });
  }
  connect(pi_, &QLineEdit::textEdited, this, [this] { context_.EditTyped(); });
  connect(pi_, &QLineEdit::editingFinished, this,
          [this] { context_.EditCommitted(kFieldEditStep); });
  for (QComboBox* list : {program_type_, music_speech_}) {
    connect(list, &QComboBox::activated, this, [this] { context_.EditCommitted(kFieldEditStep); });
  }
  for (QCheckBox* box : {traffic_program_, stereo_, artificial_, compressed_, dynamic_, send_ct_}) {
    connect(box, &QCheckBox::clicked, this, [this] { context_.EditCommitted(kFieldEditStep); });
  }
  connect(modify_ct_, &QPushButton::clicked, this, &BasicTab::ModifyClockRequested);
}

void BasicTab::ShowModel(Section section, int /*index*/) {
  // Every value of the tab is cheap to show, and a read may report TA under
  // the Basic section or the toggles: show the whole tab for any of them.
  switch (section) {
    case Section::kBasic:
    case Section::kClock:
    case Section::kToggles:
    case Section::kAll:
      ShowBasic();
      ShowClock();
      ShowToggles();
      break;
    default:
      break;
  }
}

void BasicTab::ShowBasic() {
  const BasicSettings& basic = context_.session().config.basic;
  if (auto* hex = pi_->findChild<PiTextValidator*>()) hex->SetBaseline(FromCp1252(basic.pi));
  ShowField(pi_, basic.pi, kPiLength);
  program_type_->setCurrentIndex(basic.program_type);
  music_speech_->setCurrentIndex(basic.music_speech);
  ShowCheck(traffic_program_, basic.traffic_program);
  ShowCheck(stereo_, basic.stereo);
  ShowCheck(artificial_, basic.artificial);
  ShowCheck(compressed_, basic.compressed);
  ShowCheck(dynamic_, basic.dynamic);
  for (int i = 0; i < kAfLength; ++i) ShowField(af_[i], AfShownText(basic.af[i]), kAfLength);
}

void BasicTab::ShowClock() {
  const ClockSettings& clock = context_.session().config.clock;
  SetText(rds_time_, FromCp1252(clock.rds_text));
  ShowCheck(send_ct_, clock.send_ct);
}

void BasicTab::ShowToggles() {
  const EncoderConfig& config = context_.session().config;
  const ConfirmedSwitches& confirmed = context_.confirmed_switches();
  ShowLiveSwitch(traffic_announce_, confirmed.Shown(LiveSwitch::kTrafficAnnounce, config));
  ShowLiveSwitch(clock_enable_, confirmed.Shown(LiveSwitch::kClock, config));
}

void BasicTab::ShowPCTime(const LocalDateTime& now) { SetText(pc_time_, PcClockText(now)); }

}  // namespace corvex
