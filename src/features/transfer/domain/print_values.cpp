// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/print_values.h"

#include "core/utils/iban_validator.h"
#include "features/settings/data/calibration_range.h"

namespace kwitomat {

QString normalizeKonto(const QString& konto) {
    QString s = IbanValidator::withoutWhitespace(konto);
    if (s.startsWith(u"PL", Qt::CaseInsensitive)) {
        s.remove(0, 2);
    }
    return s;
}

QString kontoSuffix(const QString& normalizedKonto) {
    return normalizedKonto.right(4);
}

QString normalizeWaluta(const QString& waluta) {
    const QString code = waluta.trimmed();
    return code.isEmpty() ? QStringLiteral("PLN") : code.toUpper();
}

PrintJob buildPrintJob(const TransferFormState& form, const Settings& s) {
    namespace k = settings;
    PrintJob job;
    job.odbiorca = form.odbiorca();
    job.odbiorcaCd = form.odbiorcaCd();
    job.konto = normalizeKonto(form.konto());
    job.waluta = normalizeWaluta(form.waluta());
    // The amount as the form state read it: printed, in words and for the payment code.
    job.amount = form.amount();
    job.kwota = job.amount.printed();
    job.kwotaSlownie = job.amount.words();
    job.nazwa = s.nazwa();
    job.adres = s.adres();
    job.kontoZleceniodawcy = normalizeKonto(s.kontoZleceniodawcy());
    job.tytul1 = form.tytul1();
    job.tytul2 = form.tytul2();
    job.nip = form.nip();
    job.odcinek = form.odcinek();
    job.wplataGotowkowa = s.wplataGotowkowa();
    // A stored value beyond its slider (written by another program, or an older version) is
    // printed at the slider's end rather than off the page.
    const auto value = [&s](const QString& key) {
        return k::calibrationValue(s, *k::findCalibrationRange(key));
    };
    job.shiftX = value(k::kShiftX);
    job.shiftY = value(k::kShiftY);
    job.fontSize = value(k::kFontSize);
    job.offsetY = value(k::kOffsetY);
    job.cellW = value(k::kCellW);
    job.kodQr = s.kodQr();
    return job;
}

bool printsTextOnly(const Settings& s) {
    return s.tylkoTekst();
}

PrintJob buildPrinterJob(const TransferFormState& form, const Settings& s) {
    PrintJob job = buildPrintJob(form, s);
    job.textOnly = printsTextOnly(s);
    return job;
}

} // namespace kwitomat
