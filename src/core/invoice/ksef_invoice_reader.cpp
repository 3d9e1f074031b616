// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/ksef_invoice_reader.h"

#include "core/invoice/nip.h"
#include "core/utils/amount.h"
#include "core/utils/iban_validator.h"

#include <QXmlStreamReader>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// An invoice nests six levels at most; far deeper is no invoice and only costs memory.
constexpr int kMaxDepth = 32;

// A third party of the invoice (Podmiot3); role 1 is the factor.
struct ThirdParty {
    QString nip;
    QString nazwa;
    QStringList adres;
    QString rola;
};

// The values of the invoice as written, before any rule is applied.
struct InvoiceText {
    QString nip;
    QString nazwa;
    QStringList adres;
    QList<ThirdParty> thirdParties;
    QString waluta;
    QString numer;
    // Required even when the invoice has a DoZaplaty element; it is the amount due only when there
    // is none.
    QString brutto;
    QString rodzaj;
    QString splitPayment;
    QString doZaplaty;
    // Tells an element that is present but empty from a missing one: only a missing one falls back
    // to `brutto`.
    bool hasDoZaplaty = false;
    QString zaplacono;
    // The value "2" counts as paid in full, whatever the partial payments add up to.
    QString znacznikCzesciowej;
    QStringList czesciowe;
    QString termin;
    QStringList factorAccounts;
    QStringList sellerAccounts;
    // Set as soon as an Fa element opens directly under the root, even if it turns out to be
    // empty.
    bool sawFa = false;
};

// Files the text of one finished element by its path below the root, so the invoice number arrives
// as "Fa/P_2". A repeated single value overwrites the earlier one, except the due date; addresses,
// accounts and partial payments collect in the invoice's order. A path that matches no rule is
// dropped without an error.
void take(InvoiceText& t, const QString& path, const QString& text) {
    if (path == u"Podmiot1/DaneIdentyfikacyjne/NIP"_s) {
        t.nip = text;
    } else if (path == u"Podmiot1/DaneIdentyfikacyjne/Nazwa"_s) {
        t.nazwa = text;
    } else if (path == u"Podmiot1/Adres/AdresL1"_s || path == u"Podmiot1/Adres/AdresL2"_s) {
        t.adres.append(text);
    } else if (path.startsWith(u"Podmiot3/"_s) && !t.thirdParties.isEmpty()) {
        // readText adds the entry when a Podmiot3 opens, so the last one is the party being read.
        ThirdParty& third = t.thirdParties.last();
        if (path == u"Podmiot3/DaneIdentyfikacyjne/Nazwa"_s) {
            third.nazwa = text;
        } else if (path == u"Podmiot3/DaneIdentyfikacyjne/NIP"_s) {
            third.nip = text;
        } else if (path == u"Podmiot3/Adres/AdresL1"_s || path == u"Podmiot3/Adres/AdresL2"_s) {
            third.adres.append(text);
        } else if (path == u"Podmiot3/Rola"_s) {
            third.rola = text;
        }
    } else if (path == u"Fa/KodWaluty"_s) {
        t.waluta = text;
    } else if (path == u"Fa/P_2"_s) {
        t.numer = text;
    } else if (path == u"Fa/P_15"_s) {
        t.brutto = text;
    } else if (path == u"Fa/RodzajFaktury"_s) {
        t.rodzaj = text;
    } else if (path == u"Fa/Adnotacje/P_18A"_s) {
        t.splitPayment = text;
    } else if (path == u"Fa/Rozliczenie/DoZaplaty"_s) {
        t.doZaplaty = text;
        t.hasDoZaplaty = true;
    } else if (path == u"Fa/Platnosc/Zaplacono"_s) {
        t.zaplacono = text;
    } else if (path == u"Fa/Platnosc/ZnacznikZaplatyCzesciowej"_s) {
        t.znacznikCzesciowej = text;
    } else if (path == u"Fa/Platnosc/ZaplataCzesciowa/KwotaZaplatyCzesciowej"_s) {
        t.czesciowe.append(text);
    } else if (path == u"Fa/Platnosc/TerminPlatnosci/Termin"_s && t.termin.isEmpty()) {
        // With several due dates, the first that is not empty stays.
        t.termin = text;
    } else if (path == u"Fa/Platnosc/RachunekBankowy/NrRB"_s) {
        t.sellerAccounts.append(text);
    } else if (path == u"Fa/Platnosc/RachunekBankowyFaktora/NrRB"_s) {
        t.factorAccounts.append(text);
    }
}

// Reads the elements of the invoice's own namespace into `t`; returns a refusal or nothing.
QString readText(const QByteArray& xml, InvoiceText& t) {
    QXmlStreamReader reader(xml);
    QStringList path;
    // Empty until the root is accepted; from then on only elements of this namespace keep their
    // names in `path`.
    QString ns;
    // Holds only the characters since the latest tag, as both start and end tags clear it;
    // indentation before a child never leaks into the child's value.
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Qt never fetches external entities, but internal ones can still expand without
            // end; an e-invoice has no document type declaration, so none is read at all.
            return u"Plik XML z deklaracją DOCTYPE nie jest czytany (e-faktura KSeF jej nie ma)"_s;
        case QXmlStreamReader::StartElement:
            if (path.isEmpty() && ns.isEmpty()) {
                ns = reader.namespaceUri().toString();
                if (reader.name() != u"Faktura"_s || (ns != QLatin1String(kKsefFa3Namespace) &&
                                                      ns != QLatin1String(kKsefFa2Namespace))) {
                    return u"Plik nie jest e-fakturą KSeF (FA(3) ani FA(2))"_s;
                }
                path.append(u"Faktura"_s);
                break;
            }
            // The root counts as a level: with 32 names in the path, the next nested element is
            // refused.
            if (path.size() >= kMaxDepth) {
                return u"Plik XML jest zagnieżdżony zbyt głęboko jak na e-fakturę"_s;
            }
            // Elements of other namespaces (a signature, extensions) keep their place in the
            // path under a name no rule matches.
            path.append(reader.namespaceUri() == ns ? reader.name().toString() : u"*"_s);
            // Size 2 means a direct child of the root. The entry must exist before the children
            // close, because take fills it from their end tags.
            if (path.size() == 2 && path.last() == u"Podmiot3"_s) {
                t.thirdParties.append(ThirdParty{});
            }
            if (path.size() == 2 && path.last() == u"Fa"_s) {
                t.sawFa = true;
            }
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one element's text in several pieces, so they are joined
            // until the next tag.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!path.isEmpty()) {
                // Runs before the name leaves the path, as take needs the full path. mid(1) drops
                // "Faktura", so the root's own end gives an empty path that matches nothing.
                // simplified() turns a line break inside a name into one space.
                take(t, path.mid(1).join(u'/'), text.simplified());
                path.removeLast();
            }
            text.clear();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        // Input that fails on its first line and does not even begin with '<' was never XML, so it
        // is called no e-invoice rather than a damaged one.
        if (ns.isEmpty() && reader.lineNumber() <= 1 && !xml.trimmed().startsWith('<')) {
            return u"Plik nie jest e-fakturą KSeF (FA(3) ani FA(2))"_s;
        }
        return u"Plik XML jest uszkodzony (wiersz %1, kolumna %2)"_s.arg(reader.lineNumber())
            .arg(reader.columnNumber());
    }
    if (ns.isEmpty()) {
        return u"Plik nie jest e-fakturą KSeF (FA(3) ani FA(2))"_s;
    }
    return {};
}

// The amount in grosze, signed; nothing when the text is not an amount.
std::optional<std::int64_t> signedGrosze(const QString& text) {
    const std::optional<Amount> amount = ParsedAmount::parse(text).amount();
    if (!amount) {
        return std::nullopt;
    }
    return amount->grosze();
}

// Keeps the number in upper case for messages whatever its quality, and fills `konto` only when 26
// digits with valid control digits remain after an optional "PL". An empty `konto` is how
// chooseAccount knows an account cannot be used.
BillAccount account(const QString& written, bool factor) {
    BillAccount a;
    for (const QChar c : written) {
        if (c != u' ' && c != u'-') {
            a.number += c.toUpper();
        }
    }
    a.factor = factor;
    const QString digits = a.number.startsWith(u"PL"_s) ? a.number.mid(2) : a.number;
    if (digits.size() == 26 &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
        IbanValidator::checkMod97(digits)) {
        a.konto = digits;
    }
    return a;
}

// Checks the shape only, not the control digits. It is asked about a number that has already
// failed to give a `konto`, to choose between blaming its control digits and calling it foreign.
bool looksPolish(const QString& number) {
    const QString digits = number.startsWith(u"PL"_s) ? number.mid(2) : number;
    return digits.size() == 26 &&
           std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

// "2 rachunki", "5 rachunków": the Polish plural after a number.
QString accountsWord(qsizetype n) {
    // The last two digits matter because the teens are an exception: 22 ends in 2 and gives
    // "rachunki", but 12 gives "rachunków". The caller asks only for counts above one.
    const qsizetype lastTwo = n % 100;
    const qsizetype last = n % 10;
    return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? u"rachunki"_s
                                                                    : u"rachunków"_s;
}

// Chooses the account and, for a factor's, the factor as the payee; returns the payee's NIP as
// the invoice writes it.
QString chooseAccount(FoundTransfer& found, const InvoiceText& t) {
    // Factor accounts go in first, so the search below prefers them. If none of them is valid, a
    // valid seller's account is chosen and the seller stays the payee.
    for (const QString& n : t.factorAccounts) {
        found.accounts.append(account(n, true));
    }
    for (const QString& n : t.sellerAccounts) {
        found.accounts.append(account(n, false));
    }
    const auto chosen = std::find_if(found.accounts.cbegin(), found.accounts.cend(),
                                     [](const BillAccount& a) { return !a.konto.isEmpty(); });
    if (chosen == found.accounts.cend()) {
        QString why = u"Faktura nie podaje numeru rachunku"_s;
        if (!found.accounts.isEmpty()) {
            // Only the first account is explained, though none of the listed ones was usable.
            const QString& n = found.accounts.first().number;
            why = looksPolish(n) ? u"Rachunek %1 z faktury ma niepoprawne cyfry kontrolne"_s.arg(n)
                                 : u"Rachunek %1 z faktury nie jest polskim numerem konta"_s.arg(n);
        }
        found.notes.append(
            {BillNoteKind::NoPolishAccount, why + u"; pole „Nr konta” zostaje puste"_s});
        return t.nip;
    }
    found.konto = chosen->konto;
    if (found.accounts.size() > 1) {
        QStringList others;
        for (const BillAccount& a : std::as_const(found.accounts)) {
            // Compared by address, not by number: a second entry that repeats the chosen number is
            // still listed among the others.
            if (&a != &*chosen) {
                others.append(a.number);
            }
        }
        // The count covers unusable accounts too. The last two values go in through one arg()
        // call, so a percent sign in the bill's own text is not taken for a placeholder.
        found.notes.append(
            {BillNoteKind::SeveralAccounts,
             u"Faktura podaje %1 %2; wpisano %3 %4, pozostałe: %5"_s.arg(found.accounts.size())
                 .arg(accountsWord(found.accounts.size()))
                 .arg(chosen->factor ? u"rachunek faktora"_s : u"pierwszy"_s)
                 .arg(chosen->konto, others.join(u", "_s))});
    }
    if (chosen->factor) {
        // A factor without a name cannot become the payee: the money still goes to the factor's
        // account and the note says so, but the seller's name, address and NIP remain.
        const auto factor =
            std::find_if(t.thirdParties.cbegin(), t.thirdParties.cend(), [](const ThirdParty& p) {
                return p.rola == u"1"_s && !p.nazwa.isEmpty();
            });
        found.notes.append(
            {BillNoteKind::Factor,
             u"Należność przejął faktor: przelew idzie na jego rachunek%1"_s.arg(
                 factor != t.thirdParties.cend() ? u" i na jego nazwę (%1)"_s.arg(factor->nazwa)
                                                 : QString())});
        if (factor != t.thirdParties.cend()) {
            found.odbiorca = factor->nazwa;
            found.adres = factor->adres;
            found.factorPayee = true;
            return factor->nip;
        }
    }
    return t.nip;
}

} // namespace

// Refusals come first: size, structure, currency, then the amount. Once `found` is being built
// nothing refuses any more, and every doubt becomes a note for the user instead.
BillReading readKsefInvoice(const QByteArray& xml) {
    if (xml.size() > kMaxInvoiceBytes) {
        return BillReading::refused(u"Plik jest za duży na e-fakturę (ponad 4 MB)"_s);
    }
    InvoiceText t;
    if (const QString refusal = readText(xml, t); !refusal.isEmpty()) {
        return BillReading::refused(refusal);
    }
    if (!t.sawFa || t.brutto.isEmpty()) {
        return BillReading::refused(u"E-faktura nie podaje kwoty należności"_s);
    }
    const QString waluta = t.waluta.trimmed().toUpper();
    if (waluta != u"PLN"_s) {
        return BillReading::refused(
            waluta.isEmpty()
                ? u"E-faktura nie podaje waluty"_s
                : u"Faktura jest w walucie %1, a blankiet przelewu krajowego przyjmuje tylko złote (PLN)"_s
                      .arg(waluta));
    }

    // DoZaplaty takes precedence over the gross amount: with 1230.00 in P_15 and 1000.00 in
    // DoZaplaty, `due` is 100000 grosze.
    const QString dueText = t.hasDoZaplaty ? t.doZaplaty : t.brutto;
    const std::optional<std::int64_t> due = signedGrosze(dueText);
    if (!due) {
        return BillReading::refused(
            u"Kwota do zapłaty na e-fakturze („%1”) nie jest liczbą"_s.arg(dueText));
    }
    // A prefix test, so kinds such as "KOR_ZAL" count as corrections as well.
    const bool correction = t.rodzaj.startsWith(u"KOR"_s);
    // For a correction the sign is turned for the message: -5000 grosze reads as a reduction by
    // 50,00 zł. Past this check and the next one `due` is above zero, which the steps below rely
    // on.
    if (*due < 0) {
        return BillReading::refused(
            correction
                ? u"Faktura korygująca zmniejsza należność o %1 zł: nie ma czego zapłacić, to sprzedawca oddaje pieniądze"_s
                      .arg(formatGrosze(-*due))
                : u"Kwota do zapłaty na e-fakturze jest ujemna (%1 zł)"_s.arg(formatGrosze(*due)));
    }
    if (*due == 0) {
        return BillReading::refused(u"Faktura nie ma nic do zapłaty (0,00 zł)"_s);
    }

    FoundTransfer found;
    found.source = u"e-faktura KSeF"_s;
    found.odbiorca = t.nazwa;
    found.adres = t.adres;
    found.numer = t.numer;
    found.tytul = t.numer.isEmpty() ? QString() : u"Faktura "_s + t.numer;
    // A missing or malformed date gives an invalid QDate, not a refusal.
    found.termin = QDate::fromString(t.termin, Qt::ISODate);
    found.grosze = *due;

    std::int64_t paidInPart = 0;
    for (const QString& part : std::as_const(t.czesciowe)) {
        // A partial payment that is unreadable or negative counts as zero, so it can never raise
        // the remainder above the amount due.
        paidInPart += std::max<std::int64_t>(signedGrosze(part).value_or(0), 0);
    }
    // Either marker is enough, and so are partial payments that cover the whole: with 100000 due,
    // 40000 and 60000 make it paid. `found.grosze` then keeps the full amount.
    const bool paid = t.zaplacono == u"1"_s || t.znacznikCzesciowej == u"2"_s ||
                      (paidInPart > 0 && paidInPart >= *due);
    if (paid) {
        found.notes.append({BillNoteKind::Paid, u"Faktura jest oznaczona jako zapłacona"_s});
    } else if (paidInPart > 0) {
        // Always above zero, since a sum that reaches `due` was caught as paid: 100000 due less
        // 40000 leaves 60000.
        found.grosze = *due - paidInPart;
        found.notes.append(
            {BillNoteKind::PartlyPaid,
             u"Faktura jest częściowo zapłacona (%1 zł z %2 zł); wpisano pozostałe %3 zł"_s.arg(
                 formatGrosze(paidInPart), formatGrosze(*due), formatGrosze(*found.grosze))});
    }
    if (correction) {
        found.notes.append({BillNoteKind::Correction,
                            u"To faktura korygująca: wpisano kwotę, o którą zwiększa należność"_s});
    }
    if (t.splitPayment == u"1"_s) {
        found.notes.append(
            {BillNoteKind::SplitPayment,
             u"Faktura wymaga mechanizmu podzielonej płatności (MPP): zapłać ją przelewem MPP w bankowości internetowej, bo blankiet papierowy go nie przeniesie"_s});
    }
    // Must follow the filling of `odbiorca` and `adres` with the seller's data, because
    // chooseAccount replaces them when the factor becomes the payee. The NIP it returns belongs to
    // that same payee.
    const QString nip = chooseAccount(found, t);
    if (!nip.isEmpty()) {
        found.nip = normalizeNip(nip);
        // Only a NIP that was written but rejected earns a note; an invoice without one passes
        // silently.
        if (found.nip.isEmpty()) {
            found.notes.append(
                {BillNoteKind::InvalidNip,
                 u"NIP odbiorcy (%1) ma niepoprawną cyfrę kontrolną i został pominięty"_s.arg(
                     nip)});
        }
    }
    return {found, {}};
}

} // namespace kwitomat
