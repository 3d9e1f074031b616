#include "features/transfer/domain/print_values.h"

#include "core/utils/amount.h"
#include "core/utils/iban_validator.h"
#include "features/settings/data/settings_keys.h"

namespace kwitomat {

QString normalizeKonto(const QString& konto) {
    QString s = IbanValidator::withoutWhitespace(konto);
    if (s.startsWith(u"PL", Qt::CaseInsensitive)) {
        s.remove(0, 2);
    }
    return s;
}

QString kontoSuffix(const QString& normalizedKonto) { return normalizedKonto.right(4); }

QString normalizeWaluta(const QString& waluta) {
    const QString code = waluta.trimmed();
    return code.isEmpty() ? QStringLiteral("PLN") : code.toUpper();
}

PrintJob buildPrintJob(const TransferFormState& form, const QVariantMap& s,
                       const QString& kwotaSlownie) {
    namespace k = settings;
    PrintJob job;
    job.odbiorca = form.odbiorca();
    job.odbiorcaCd = form.odbiorcaCd();
    job.konto = normalizeKonto(form.konto());
    job.waluta = normalizeWaluta(form.waluta());
    job.kwota = formatAmountForPrint(form.kwota());
    job.kwotaSlownie = kwotaSlownie;
    job.nazwa = k::textOr(s, k::kNazwa);
    job.adres = k::textOr(s, k::kAdres);
    job.kontoZleceniodawcy = normalizeKonto(k::textOr(s, k::kKontoZleceniodawcy));
    job.tytul1 = form.tytul1();
    job.tytul2 = form.tytul2();
    job.odcinek = form.odcinek();
    job.wplataGotowkowa = k::flagOr(s, k::kWplataGotowkowa, true);
    job.shiftX = k::realOr(s, k::kShiftX, k::kDefaultShiftX);
    job.shiftY = k::realOr(s, k::kShiftY, k::kDefaultShiftY);
    job.fontSize = k::realOr(s, k::kFontSize, k::kDefaultFontSize);
    job.offsetY = k::realOr(s, k::kOffsetY, k::kDefaultOffsetY);
    job.cellW = k::realOr(s, k::kCellW, k::kDefaultCellW);
    job.kodQr = k::flagOr(s, k::kKodQr, k::kDefaultKodQr);
    return job;
}

} // namespace kwitomat
