// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/qr/payment_qr.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/generation_page.h"
#include "features/transfer/domain/page_document_source.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/print_options.h"
#include "features/transfer/domain/transfer_form_state.h"
#include "features/transfer/domain/transfer_notifier.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

namespace kwitomat {

// One label and value of the preview card; an empty value reads "-".
struct PreviewRow {
    QString label;
    QString value;
    bool operator==(const PreviewRow&) const = default;
};

// A row as the preview's card shows it: the row, and a note when that row prints smaller
// (noteIsError when it cannot be printed at all).
class PreviewLine {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(bool noteIsError MEMBER noteIsError CONSTANT)

public:
    QString label;
    QString value;
    QString note;
    bool noteIsError = false;
    friend bool operator==(const PreviewLine&, const PreviewLine&) = default;
};

// The seven rows the preview shows for a transfer. The amount and its words come from the
// amount the form state read, as the document prints them.
QList<PreviewRow> previewRows(const TransferFormState& form);

// Rows of the document whose value does not simply fit its cells (the rule of rowLengths, the
// same sentences the form shows): a note for each row the card shows, by the card's label, and
// "row: note" lines for the printed rows it does not show (the second lines, the payer's data).
struct PreviewPrintNotes {
    QMap<QString, QString> byLabel;
    QStringList others;
    // Labels of the card's rows whose value cannot be printed at all.
    QStringList tooLong;
};
PreviewPrintNotes previewPrintNotes(const TransferFormState& form, const Settings& settings);

// The state behind one open preview page: its rows, the busy flag and the generate action.
// Owned by the page; a generation run watches it and gives up on it once it is closed.
class PreviewController : public GenerationPage {
    Q_OBJECT
    QML_ELEMENT
    // The holders the page shows and the app-wide pipeline (QML: TransferForm, SettingsState,
    // PdfPipeline).
    Q_PROPERTY(kwitomat::TransferNotifier* transferForm READ transferForm WRITE setTransferForm
                   NOTIFY rowsChanged)
    Q_PROPERTY(
        kwitomat::SettingsNotifier* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(kwitomat::PdfGenerationPipeline* pipeline READ pipeline WRITE setPipeline NOTIFY
                   pipelineChanged)
    // Where "Drukuj" takes the printer and the copies from (QML: PrintOptions); without it
    // there is no printing.
    Q_PROPERTY(kwitomat::PrintOptions* printOptions READ printOptions WRITE setPrintOptions NOTIFY
                   printOptionsChanged)
    Q_PROPERTY(QList<kwitomat::PreviewLine> rows READ rowsForQml NOTIFY rowsChanged)
    Q_PROPERTY(QStringList otherPrintNotes READ otherPrintNotes NOTIFY rowsChanged)
    Q_PROPERTY(bool generating READ isGenerating NOTIFY generatingChanged)
    Q_PROPERTY(QString generateCaption READ generateCaption NOTIFY generatingChanged)
    Q_PROPERTY(QString printCaption READ printCaption NOTIFY generatingChanged)
    // The payment code the printed page carries (whatever the print switch says, so the user
    // can pay from the screen at once), or one line saying why there is none.
    Q_PROPERTY(QString qrPayload READ qrPayload NOTIFY rowsChanged)
    Q_PROPERTY(QString qrReason READ qrReason NOTIFY rowsChanged)
    Q_PROPERTY(QStringList qrLines READ qrLines NOTIFY rowsChanged)
    // One line when the printed page will not carry the code the card shows (the print is
    // text only, or the code is switched off); else empty.
    Q_PROPERTY(QString qrPrintNote READ qrPrintNote NOTIFY rowsChanged)
    // What the standard's limits cut short in the code ("Nazwa skrócona do 20 znaków w kodzie").
    Q_PROPERTY(QStringList qrShortenings READ qrShortenings NOTIFY rowsChanged)
    // The bytes of the page as "Generuj PDF" would save them now, for the page picture; made by
    // the pipeline's renderer, so the picture shows the very document that is saved.
    Q_PROPERTY(kwitomat::PageDocumentSource* page READ page CONSTANT)

public:
    explicit PreviewController(QObject* parent = nullptr);

    TransferNotifier* transferForm() const { return m_transfer; }
    void setTransferForm(TransferNotifier* transfer);
    SettingsNotifier* settings() const { return m_settings; }
    void setSettings(SettingsNotifier* settings);
    PdfGenerationPipeline* pipeline() const { return m_pipeline; }
    void setPipeline(PdfGenerationPipeline* pipeline);
    PrintOptions* printOptions() const { return m_printOptions; }
    void setPrintOptions(PrintOptions* options);

    // The transfer the page shows.
    const TransferFormState& form() const { return m_form; }
    QList<PreviewRow> rows() const { return previewRows(m_form); }
    QList<PreviewLine> rowsForQml() const;
    PreviewPrintNotes printNotes() const;
    QStringList otherPrintNotes() const { return printNotes().others; }
    bool isGenerating() const { return m_generating; }
    QString generateCaption() const;
    QString printCaption() const;
    PaymentQr paymentCode() const;
    QString qrPayload() const { return paymentCode().payload; }
    QString qrReason() const { return paymentCode().reason; }
    QStringList qrLines() const { return paymentQrLines(paymentCode()); }
    QString qrPrintNote() const;
    QStringList qrShortenings() const { return paymentQrShortenings(paymentCode()); }
    PageDocumentSource* page() { return &m_page; }

    // Starts a generation with the transfer and settings shown now; does nothing while one runs
    // or after the page was closed.
    Q_INVOKABLE void generatePdf();
    // The same for a payment booklet of the slips (the shown transfer, a title a month), made
    // with the settings shown now; the pattern goes into the history entry.
    void generateBooklet(const QList<TransferFormState>& slips, const QString& pattern);
    // The same run, ending at the chosen printer with the chosen copies instead of the viewer.
    Q_INVOKABLE void printPdf();
    // "Anuluj", the back arrow, or the end of a successful run: the page asks the router to go.
    Q_INVOKABLE void close();
    // The page left the screen some other way (the back arrow): closed, nothing more to do.
    Q_INVOKABLE void pageRemoved() { m_open = false; }

    bool isOpen() const override { return m_open; }
    void setGenerating(bool generating) override;
    void closePage() override { close(); }

signals:
    void rowsChanged();
    void settingsChanged();
    void pipelineChanged();
    void printOptionsChanged();
    void generatingChanged();
    void closeRequested();

private:
    Settings currentSettings() const;

    QPointer<TransferNotifier> m_transfer;
    QPointer<SettingsNotifier> m_settings;
    QPointer<PdfGenerationPipeline> m_pipeline;
    QPointer<PrintOptions> m_printOptions;
    TransferFormState m_form;
    bool m_generating = false;
    bool m_printing = false;
    bool m_open = true;
    PageDocumentSource m_page;
};

} // namespace kwitomat
