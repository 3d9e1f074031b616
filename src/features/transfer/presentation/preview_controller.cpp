// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/preview_controller.h"

#include "core/pdf/print_font.h"
#include "features/settings/data/settings_keys.h"
#include "features/transfer/domain/print_fit.h"
#include "features/transfer/domain/print_values.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Oba leaves the switch for the last return, which also covers a value that is none of the
// enumerators, so every path gives a label. With no default case, a compiler can warn when a new
// enumerator has no label.
QString odcinekLabel(Odcinek odcinek) {
    switch (odcinek) {
    case Odcinek::Gorny:
        return u"Tylko górny"_s;
    case Odcinek::Dolny:
        return u"Tylko dolny"_s;
    case Odcinek::Oba:
        break;
    }
    return u"Oba odcinki"_s;
}

// The card's label of a field it shows, empty for the others; the print notes find their row
// by it.
QString cardLabel(FormField field) {
    // The empty default steers previewPrintNotes: Tytul1 gives "Tytułem", so its note lands on
    // that card row, while Tytul2 gives nothing and its note goes to the others list.
    switch (field) {
    case FormField::Odbiorca:
        return u"Odbiorca"_s;
    case FormField::Konto:
        return u"Konto"_s;
    case FormField::Waluta:
        return u"Waluta"_s;
    case FormField::Kwota:
        return u"Kwota"_s;
    case FormField::Slownie:
        return u"Słownie"_s;
    case FormField::Tytul1:
        return u"Tytułem"_s;
    default:
        return {};
    }
}

} // namespace

// Rows that can carry a print note take their label from cardLabel, which also makes the keys of
// byLabel; a label spelled differently here would lose its note.
QList<PreviewRow> previewRows(const TransferFormState& form) {
    QList<PreviewRow> rows{
        {cardLabel(FormField::Odbiorca), form.odbiorca()},
        {cardLabel(FormField::Konto), form.konto()},
        {cardLabel(FormField::Waluta), form.waluta()},
        {cardLabel(FormField::Kwota), form.amount().printed() + u' ' + form.waluta()},
        {cardLabel(FormField::Slownie), form.amount().words()},
        {cardLabel(FormField::Tytul1), form.tytul1()},
        {u"Odcinek"_s, odcinekLabel(form.odcinek())},
    };
    for (PreviewRow& row : rows) {
        if (row.value.isEmpty()) {
            row.value = u"-"_s;
        }
    }
    return rows;
}

// One job feeds both the length check and the glyph check, so their messages speak of the same
// text.
PreviewPrintNotes previewPrintNotes(const TransferFormState& form, const Settings& settings) {
    PreviewPrintNotes notes;
    const PrintJob job = buildPrintJob(form, settings);
    for (const RowLength& length : rowLengths(job)) {
        if (length.fit == LengthFit::Fits) {
            continue;
        }
        if (const QString label = cardLabel(length.field); !label.isEmpty()) {
            notes.byLabel.insert(label, length.note);
            if (length.fit == LengthFit::TooLong) {
                notes.tooLong.append(label);
            }
        } else {
            notes.others.append(length.label + u": "_s + length.note);
        }
    }
    // A transfer reloaded from the history reaches the preview without the form's checks; what
    // the print font lacks is said here as the form says it.
    const std::pair<FormField, const QString&> printed[] = {
        {FormField::Odbiorca, job.odbiorca},
        {FormField::OdbiorcaCd, job.odbiorcaCd},
        {FormField::Tytul1, job.tytul1},
        {FormField::Tytul2, job.tytul2},
        {FormField::Nazwa, job.nazwa},
        {FormField::Adres, job.adres},
        {FormField::KontoZleceniodawcy, job.kontoZleceniodawcy},
    };
    // Glyph messages go to the others list even for a field with its own card row, so a row's note
    // and its error mark concern length alone.
    for (const auto& [field, text] : printed) {
        if (const QString message = missingGlyphsMessage(fieldLabel(field), text);
            !message.isEmpty()) {
            notes.others.append(message);
        }
    }
    return notes;
}

// The job maker reads m_form and the settings each time it is called, not once here. m_page is
// declared after both members, so they exist before it is built and outlive it; keep that order.
PreviewController::PreviewController(QObject* parent)
    : GenerationPage(parent),
      m_page(
          // The page as the printer gets it ("Strona do druku"): the text alone when the print
          // switch says so; "Generuj PDF" saves the whole form either way.
          [this] { return buildPrinterJob(m_form, currentSettings()); }, {}) {
    // Whatever changes the rows may change the page; an unchanged job is not made again.
    connect(this, &PreviewController::rowsChanged, &m_page, &PageDocumentSource::refresh);
}

// A holder that was never set or has since been destroyed reads as null through the QPointer, and
// default settings stand in.
Settings PreviewController::currentSettings() const {
    return !m_settings.isNull() ? m_settings->state() : Settings{};
}

// m_form is a copy, so the page keeps its last transfer if the holder is destroyed. A null holder
// shows a default form.
void PreviewController::setTransferForm(TransferNotifier* transfer) {
    if (m_transfer == transfer) {
        return;
    }
    if (!m_transfer.isNull()) {
        // Drops all connections from the old holder to this object, the lambda below included;
        // otherwise its changes would still announce rows here.
        disconnect(m_transfer, nullptr, this, nullptr);
    }
    m_transfer = transfer;
    m_form = transfer != nullptr ? transfer->state() : TransferFormState();
    if (transfer != nullptr) {
        // The copy is refreshed before the signal, because the rows, the code and the page are all
        // computed from m_form when listeners read them.
        connect(transfer, &TransferNotifier::stateChanged, this, [this] {
            m_form = m_transfer->state();
            emit rowsChanged();
        });
    }
    emit rowsChanged();
}

void PreviewController::setSettings(SettingsNotifier* settings) {
    if (m_settings == settings) {
        return;
    }
    if (!m_settings.isNull()) {
        disconnect(m_settings, nullptr, this, nullptr);
    }
    m_settings = settings;
    // The payer's data, the kind of payment and the calibration decide what prints smaller.
    if (settings != nullptr) {
        connect(settings, &SettingsNotifier::stateChanged, this, &PreviewController::rowsChanged);
    }
    emit settingsChanged();
    // settingsChanged covers only the settings property; rowsChanged makes the notes, the payment
    // code and the page picture follow the new holder.
    emit rowsChanged();
}

// The renderer takes a list of jobs, so the single page job is wrapped in one. The lambda keeps
// its own copy of the renderer instead of going through the pipeline. Without a pipeline a default
// Renderer replaces the old one, and refresh comes last so that it works with the new setting.
void PreviewController::setPipeline(PdfGenerationPipeline* pipeline) {
    if (m_pipeline != pipeline) {
        m_pipeline = pipeline;
        PageDocumentSource::Renderer render;
        if (pipeline != nullptr && pipeline->renderer()) {
            render = [documents = pipeline->renderer()](const PrintJob& job) {
                return documents({job});
            };
        }
        m_page.setRenderer(render);
        emit pipelineChanged();
        m_page.refresh();
    }
}

void PreviewController::setPrintOptions(PrintOptions* options) {
    if (m_printOptions != options) {
        m_printOptions = options;
        emit printOptionsChanged();
    }
}

// The notes are worked out once for the whole list, as each call builds a print job. A label
// without a note yields an empty string from the map.
QList<PreviewLine> PreviewController::rowsForQml() const {
    const PreviewPrintNotes notes = printNotes();
    QList<PreviewLine> list;
    for (const PreviewRow& row : rows()) {
        list.append({.label = row.label,
                     .value = row.value,
                     .note = notes.byLabel.value(row.label),
                     .noteIsError = notes.tooLong.contains(row.label)});
    }
    return list;
}

PreviewPrintNotes PreviewController::printNotes() const {
    return previewPrintNotes(m_form, currentSettings());
}

// m_printing tells which button started the run: while printing this stays "Generuj PDF" and the
// other caption reads "Drukowanie..."; while saving this reads "Generowanie..." and the other
// stays "Drukuj".
QString PreviewController::generateCaption() const {
    return m_generating && !m_printing ? u"Generowanie..."_s : u"Generuj PDF"_s;
}

QString PreviewController::printCaption() const {
    return m_printing ? u"Drukowanie..."_s : u"Drukuj"_s;
}

// Nothing is cached: qrPayload, qrReason, qrLines and qrShortenings each build the code again from
// the current form and settings.
PaymentQr PreviewController::paymentCode() const {
    // Built from the same print job as the document, so screen and paper carry one code.
    return paymentQr(buildPrintJob(m_form, currentSettings()));
}

// The switched-off case must come first: with the code off and text-only printing on, the second
// sentence would promise a code in the PDF that the settings leave out.
QString PreviewController::qrPrintNote() const {
    if (qrPayload().isEmpty()) {
        return {};
    }
    const Settings stored = currentSettings();
    if (!stored.kodQr()) {
        return u"Wydruk i PDF będą bez kodu: „Kod QR na wydruku” jest wyłączony w ustawieniach."_s;
    }
    if (printsTextOnly(stored)) {
        return u"Wydruk „Tylko tekst” będzie bez kodu. PDF z „Generuj PDF” ma go."_s;
    }
    return {};
}

void PreviewController::generatePdf() {
    if (m_generating || !m_open || m_pipeline.isNull()) {
        return;
    }
    // The values the page shows right now, so the document is what the user saw.
    m_pipeline->generate(this, m_form, currentSettings());
}

void PreviewController::printPdf() {
    if (m_generating || !m_open || m_pipeline.isNull() || m_printOptions.isNull()) {
        return;
    }
    // Set before the run starts, since the captions read it when setGenerating announces the
    // change.
    m_printing = true;
    m_pipeline->print(this, m_form, currentSettings(), m_printOptions->request());
}

// The slips come from the caller and m_form is not consulted; only the settings are the page's
// own. An empty list starts nothing.
void PreviewController::generateBooklet(const QList<TransferFormState>& slips,
                                        const QString& pattern) {
    if (m_generating || !m_open || m_pipeline.isNull() || slips.isEmpty()) {
        return;
    }
    m_pipeline->generateBooklet(this, slips, currentSettings(), pattern);
}

void PreviewController::close() {
    if (!m_open) {
        return;
    }
    // Cleared before the signal, so a second close, even from a slot of closeRequested, returns
    // early and the request goes out once.
    m_open = false;
    emit closeRequested();
}

void PreviewController::setGenerating(bool generating) {
    if (m_generating == generating) {
        return;
    }
    m_generating = generating;
    // The end of any run clears the printing mark before the signal, so both captions return to
    // their idle text together.
    if (!generating) {
        m_printing = false;
    }
    emit generatingChanged();
}

} // namespace kwitomat
