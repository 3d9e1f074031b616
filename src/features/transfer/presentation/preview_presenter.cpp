/*
 * Holds the state behind a preview page: it copies the transfer from its notifier, turns it into
 * labelled rows and a payment code, and hands it to the pipeline on request. A change in the
 * notifier refreshes the copy first and then announces the rows, which are computed anew on each
 * read. The pipeline gets the presenter itself, and the busy flag changes through setGenerating.
 * Once closed, the presenter starts no further run.
 */
#include "features/transfer/presentation/preview_presenter.h"

#include "core/utils/amount.h"
#include "core/utils/kwota_slownie.h"
#include "features/transfer/domain/print_values.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Any text other than "gorny" or "dolny", an empty one included, reads as both parts.
QString odcinekLabel(const QString& odcinek) {
    if (odcinek == u"gorny") {
        return u"Tylko górny"_s;
    }
    if (odcinek == u"dolny") {
        return u"Tylko dolny"_s;
    }
    return u"Oba odcinki"_s;
}

} // namespace

// The card and generatePdf both take the words from here, so the document is given the same words
// the user saw.
QString previewKwotaSlownie(const TransferFormState& form) {
    return kwotaSlownie(formatAmountWithPoint(form.kwota()));
}

QList<PreviewRow> previewRows(const TransferFormState& form) {
    QList<PreviewRow> rows{
        {u"Odbiorca"_s, form.odbiorca()},
        {u"Konto"_s, form.konto()},
        {u"Waluta"_s, form.waluta()},
        {u"Kwota"_s, formatAmountForPrint(form.kwota()) + u' ' + form.waluta()},
        {u"Słownie"_s, previewKwotaSlownie(form)},
        {u"Tytułem"_s, form.tytul1()},
        {u"Odcinek"_s, odcinekLabel(form.odcinek())},
    };
    for (PreviewRow& row : rows) {
        if (row.value.isEmpty()) {
            row.value = u"-"_s;
        }
    }
    return rows;
}

PreviewPresenter::PreviewPresenter(QObject* parent) : GenerationPage(parent) {}

// A null notifier resets the page to a default form. The old notifier is disconnected first, so
// its later changes no longer reach this page.
void PreviewPresenter::setTransferForm(TransferNotifier* transfer) {
    if (m_transfer == transfer) {
        return;
    }
    if (!m_transfer.isNull()) {
        disconnect(m_transfer, nullptr, this, nullptr);
    }
    m_transfer = transfer;
    m_form = transfer != nullptr ? transfer->state() : TransferFormState();
    if (transfer != nullptr) {
        connect(transfer, &TransferNotifier::stateChanged, this, [this] {
            m_form = m_transfer->state();
            emit rowsChanged();
        });
    }
    emit rowsChanged();
}

void PreviewPresenter::setSettings(SettingsNotifier* settings) {
    if (m_settings != settings) {
        m_settings = settings;
        emit settingsChanged();
    }
}

void PreviewPresenter::setPipeline(PdfGenerationPipeline* pipeline) {
    if (m_pipeline != pipeline) {
        m_pipeline = pipeline;
        emit pipelineChanged();
    }
}

// The map keys "label" and "value" are the names QML reads; renaming one here breaks the page
// without a compile error.
QVariantList PreviewPresenter::rowsForQml() const {
    QVariantList list;
    for (const PreviewRow& row : rows()) {
        list.append(QVariantMap{{u"label"_s, row.label}, {u"value"_s, row.value}});
    }
    return list;
}

QString PreviewPresenter::generateCaption() const {
    return m_generating ? u"Generowanie..."_s : u"Generuj PDF"_s;
}

PaymentQr PreviewPresenter::paymentCode() const {
    // Built from the same print job as the document, so screen and paper carry one code.
    return paymentQr(
        buildPrintJob(m_form, !m_settings.isNull() ? m_settings->state() : QVariantMap{}, {}));
}

void PreviewPresenter::generatePdf() {
    // A run in progress, a closed page or a pipeline that is unset or destroyed makes this a
    // no-op.
    if (m_generating || !m_open || m_pipeline.isNull()) {
        return;
    }
    // The values the page shows right now, so the document is what the user saw.
    m_pipeline->generate(this, m_form, !m_settings.isNull() ? m_settings->state() : QVariantMap{},
                         previewKwotaSlownie(m_form));
}

void PreviewPresenter::close() {
    if (!m_open) {
        return;
    }
    // The flag falls before the signal, so a repeated close emits nothing.
    m_open = false;
    emit closeRequested();
}

void PreviewPresenter::setGenerating(bool generating) {
    if (m_generating == generating) {
        return;
    }
    m_generating = generating;
    emit generatingChanged();
}

} // namespace kwitomat
