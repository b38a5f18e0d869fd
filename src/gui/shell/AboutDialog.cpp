/*
 * Builds the About box: a padded panel with the window icon and a read-only, fixed-font text. The
 * text is filled from AboutFacts at once, with "..." standing for the receiver's line. The
 * receiver is then asked through m_api. When the answer comes, the callback stores it in m_facts
 * and rebuilds the whole text.
 */
#include "gui/shell/AboutDialog.h"

#include "core/texts/LanguageFile.h"
#include "gui/common/Named.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

const QColor kBackground(237, 242, 243);
const QColor kText(14, 66, 121);

} // namespace

AboutDialog::AboutDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent), m_api(setup.transport, setup.address, nullptr, setup.family)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("  ") + setup.title);
    setModal(true);
    auto* pad = named<QWidget>(this, "oepgpad");
    pad->setAutoFillBackground(true);
    setColours(pad, kBackground, kText);
    auto* picture = named<QLabel>(pad, "Picture1");
    picture->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    m_text = named<QPlainTextEdit>(pad, "oversion");
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the colons line up
    m_text->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(kBackground.name(), kText.name()));
    m_text->setMinimumSize(420, 200);
    auto* row = new QHBoxLayout(pad);
    row->addWidget(picture);
    row->addWidget(m_text, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pad);

    const LanguageFile language = LanguageFile::read(setup.languageFile);
    // "..." holds the receiver's line until askBoxInfo calls back.
    m_facts = {setup.playerVersion, QStringLiteral("..."), language.languageName(), language.translator()};
    showFacts(m_facts);
    // The callback replaces only boxInfo, so the version and language credits shown first stay as
    // they are.
    askBoxInfo(m_api, [this](const QString& boxInfo) {
        m_facts.boxInfo = boxInfo;
        showFacts(m_facts);
    });
}

QString AboutDialog::text() const
{
    return m_text->toPlainText();
}

void AboutDialog::showFacts(const AboutFacts& facts)
{
    // Each \r\n of the composed text becomes \n before the text is shown.
    m_text->setPlainText(aboutText(facts).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
