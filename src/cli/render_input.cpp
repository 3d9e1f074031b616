// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/render_input.h"

#include "core/utils/csv.h"
#include "core/utils/error.h"
#include "core/utils/json_reader.h"
#include "features/settings/data/calibration_range.h"
#include "features/settings/data/settings_keys.h"
#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_validation.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <utility>

namespace kwitomat::cli {

using namespace Qt::Literals::StringLiterals;

namespace {
// Reads transfers to render from JSON or CSV into RenderInput values, throwing Error at the first
// fault it finds. JSON text passes parseWithoutDuplicates, while each CSV row is built into a JSON
// object with the help of cellValue; both then meet in readObject, which checks the names and
// types of the keys. For batches, readAt adds the element or line to the message, and one bad
// entry refuses the whole batch. Whether the texts make a valid transfer is a separate step,
// renderProblems, which returns messages instead of throwing.
const char* const kFormKeys[] = {"odbiorca", "odbiorcaCd", "konto",   "waluta", "kwota",
                                 "tytul1",   "tytul2",     "odcinek", "nip"};

// Accepts the same names as readObject, for the CSV header. A key added to one has to be added to
// the other: missing here, its column is refused; missing there, every row that fills it in fails.
bool isKnownKey(const QString& key) {
    return std::ranges::any_of(kFormKeys, [&](const char* k) { return key == QLatin1String(k); }) ||
           key == settings::kNazwa || key == settings::kAdres ||
           key == settings::kKontoZleceniodawcy || settings::findCalibrationRange(key) != nullptr ||
           key == settings::kWplataGotowkowa || key == settings::kKodQr;
}

// Starts from a default RenderInput, so a key left out keeps its default in the form and is absent
// from `settings`. The caller makes sure that `doc` is an object.
RenderInput readObject(const nlohmann::json& doc) {
    RenderInput input;
    // Read as text like the other form keys and turned into an Odcinek after the loop. It is
    // seeded with the default's text, so a missing key converts back to the default.
    QString odcinek = odcinekText(input.form.odcinek);
    const std::pair<const char*, QString*> formTexts[] = {
        {"odbiorca", &input.form.odbiorca}, {"odbiorcaCd", &input.form.odbiorcaCd},
        {"konto", &input.form.konto},       {"waluta", &input.form.waluta},
        {"kwota", &input.form.kwota},       {"tytul1", &input.form.tytul1},
        {"tytul2", &input.form.tytul2},     {"odcinek", &odcinek},
        {"nip", &input.form.nip},
    };
    const QString settingsTexts[] = {settings::kNazwa, settings::kAdres,
                                     settings::kKontoZleceniodawcy};

    for (const auto& [key, value] : doc.items()) {
        const QString name = QString::fromStdString(key);
        auto wrongType = [&](const QString& expected) {
            return Error(u"klucz \""_s + name + u"\" musi być "_s + expected);
        };
        bool known = false;
        for (const auto& [formKey, target] : formTexts) {
            if (key == formKey) {
                if (!value.is_string()) {
                    throw wrongType(u"tekstem"_s);
                }
                *target = QString::fromStdString(value.get<std::string>());
                known = true;
            }
        }
        for (const QString& textKey : settingsTexts) {
            if (name == textKey) {
                if (!value.is_string()) {
                    throw wrongType(u"tekstem"_s);
                }
                input.settings.insert(name, QString::fromStdString(value.get<std::string>()));
                known = true;
            }
        }
        // is_number() comes first because get<double>() on a text would throw the library's own
        // exception instead of Error. Whole numbers count as numbers too and are stored as double.
        if (const settings::CalibrationRange* range = settings::findCalibrationRange(name)) {
            // The range of the slider in the window: beyond it the text leaves the page or
            // cannot be seen, which is never what was meant.
            if (!value.is_number() || !range->contains(value.get<double>())) {
                throw wrongType(u"liczbą od %1 do %2"_s.arg(range->min).arg(range->max));
            }
            input.settings.insert(name, value.get<double>());
            known = true;
        }
        if (name == settings::kWplataGotowkowa || name == settings::kKodQr) {
            if (!value.is_boolean()) {
                throw wrongType(u"wartością true albo false"_s);
            }
            input.settings.insert(name, value.get<bool>());
            known = true;
        }
        if (!known) {
            throw Error(u"nieznany klucz \""_s + name + u'"');
        }
    }
    const std::optional<Odcinek> stubs = odcinekFromText(odcinek);
    if (!stubs) {
        throw Error(u"klucz \"odcinek\" musi mieć wartość \"oba\", \"gorny\" albo \"dolny\""_s);
    }
    input.form.odcinek = *stubs;
    return input;
}

// Runs the read, putting `where` before the message of whatever it throws.
template <typename Read> RenderInput readAt(const QString& where, Read read) {
    try {
        RenderInput input = read();
        // The origin is set only on success; a failure carries the place in its text, such as:
        // element 3: klucz "kwota" musi być tekstem. Exceptions other than Error pass through
        // unchanged.
        input.origin = where;
        return input;
    } catch (const Error& e) {
        throw Error(where + u": "_s + e.text());
    }
}

void checkBatchSize(std::size_t size) {
    if (size == 0) {
        throw Error(u"brak przelewów: lista jest pusta"_s);
    }
    if (size > std::size_t(kMaxBatchSize)) {
        throw Error(u"za dużo przelewów naraz: %1 (najwyżej %2)"_s.arg(size).arg(kMaxBatchSize));
    }
}

// A cell as the JSON value its key takes. A cell that is not such a value stays text, so the
// object's reader names the key and what it must be.
nlohmann::json cellValue(const QString& key, const QString& cell) {
    const QString trimmed = cell.trimmed();
    if (settings::findCalibrationRange(key) != nullptr) {
        bool ok = false;
        // A decimal comma is taken as a point: "1,5" gives 1.5, while "1,234.5" becomes "1.234.5",
        // fails to parse and stays text. The C locale keeps the result the same whatever the
        // system's language.
        const double number = QLocale::c().toDouble(QString(trimmed).replace(u',', u'.'), &ok);
        if (ok && std::isfinite(number)) {
            return number;
        }
    } else if (key == settings::kWplataGotowkowa || key == settings::kKodQr) {
        const QString word = trimmed.toLower();
        if (word == u"true"_s || word == u"prawda"_s) {
            return true;
        }
        if (word == u"false"_s || word == u"fałsz"_s) {
            return false;
        }
    }
    // The cell as it was, not `trimmed`: spaces around a text are kept.
    return cell.toStdString();
}

// Finds a name given twice in one object, which the parsed document no longer shows: the
// library keeps the last value without a word.
class DuplicateKeyFinder : public nlohmann::json::json_sax_t {
public:
    // The first name found twice, and the element of a top-level array it is in (from 1; 0
    // outside an array).
    std::optional<std::pair<std::string, std::size_t>> found;

    bool null() override { return value(); }
    bool boolean(bool /*val*/) override { return value(); }
    bool number_integer(number_integer_t /*val*/) override { return value(); }
    bool number_unsigned(number_unsigned_t /*val*/) override { return value(); }
    bool number_float(number_float_t /*val*/, const string_t& /*s*/) override { return value(); }
    bool string(string_t& /*val*/) override { return value(); }
    bool binary(binary_t& /*val*/) override { return value(); }
    // value() has to run before the push, as it looks at the container this object sits in. After
    // the push, an object in a top-level array would see two frames and not be counted.
    bool start_object(std::size_t /*elements*/) override {
        value();
        m_frames.emplace_back(true);
        return true;
    }
    bool end_object() override {
        m_frames.pop_back();
        return true;
    }
    bool start_array(std::size_t /*elements*/) override {
        value();
        m_frames.emplace_back(false);
        return true;
    }
    bool end_array() override {
        m_frames.pop_back();
        return true;
    }
    bool key(string_t& val) override {
        if (!m_frames.back().names.insert(val).second) {
            found.emplace(val, m_topArray ? m_element : 0);
            return false; // stops the parse: one duplicate is enough to refuse the job
        }
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                     const nlohmann::json::exception& /*ex*/) override {
        return false;
    }

private:
    struct Frame {
        explicit Frame(bool isObject) : object(isObject) {}
        bool object;
        std::unordered_set<std::string> names;
    };

    // Counts the elements of a top-level array as they begin.
    bool value() {
        // No open frame means this is the document itself; a single open array means an element of
        // the top-level array. For [{"a":1},{"a":1,"a":2}] the two objects bring m_element to 1
        // and then 2, the numbers inside change nothing, and the repeated name is reported as "a"
        // in element 2.
        if (m_frames.empty()) {
            m_topArray = false;
        } else if (m_frames.size() == 1 && !m_frames.front().object) {
            m_topArray = true;
            ++m_element;
        }
        return true;
    }

    std::vector<Frame> m_frames;
    bool m_topArray = false;
    std::size_t m_element = 0;
};

// The document, refused when an object in it names a key twice. The text has parsed already,
// so the second pass only looks for names.
nlohmann::json parseWithoutDuplicates(std::string_view bytes) {
    // Has to come first: the second pass ignores its return value and its parse errors, so it
    // would not report malformed text.
    nlohmann::json doc = json::parse(bytes);
    DuplicateKeyFinder finder;
    nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &finder);
    if (finder.found) {
        const auto& [name, element] = *finder.found;
        const QString message = u"klucz \""_s + QString::fromStdString(name) + u"\" powtarza się"_s;
        throw Error(element == 0 ? message : u"element %1: "_s.arg(element) + message);
    }
    return doc;
}

} // namespace

RenderInput readRenderInput(std::string_view bytes) {
    const nlohmann::json doc = parseWithoutDuplicates(bytes);
    if (!doc.is_object()) {
        throw Error(u"dane muszą być obiektem JSON"_s);
    }
    return readObject(doc);
}

std::vector<RenderInput> readRenderBatch(std::string_view bytes) {
    const nlohmann::json doc = parseWithoutDuplicates(bytes);
    if (doc.is_object()) {
        return {readObject(doc)};
    }
    if (!doc.is_array()) {
        throw Error(u"dane muszą być obiektem JSON albo tablicą takich obiektów"_s);
    }
    checkBatchSize(doc.size());
    std::vector<RenderInput> batch;
    batch.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        batch.push_back(readAt(u"element %1"_s.arg(i + 1), [&] {
            if (!doc[i].is_object()) {
                throw Error(u"element musi być obiektem JSON"_s);
            }
            return readObject(doc[i]);
        }));
    }
    return batch;
}

std::vector<RenderInput> readRenderCsv(const QByteArray& bytes,
                                       std::optional<text_encoding::Encoding> encoding) {
    const csv::Table table = csv::read(bytes, encoding);
    QList<csv::Record> records;
    for (const csv::Record& record : table.records) {
        // Blank records go first, so the header may follow empty lines. Messages use the line
        // stored in each record and are not shifted by this.
        if (!record.isBlank()) {
            records.append(record);
        }
    }
    if (records.isEmpty()) {
        throw Error(u"plik nie zawiera żadnego wiersza"_s);
    }
    const csv::Record& header = records.constFirst();
    QStringList keys;
    // A trailing separator, as the rows may have one.
    QStringList titles = header.fields;
    // Only titles at the end are dropped. An empty one between others goes on to the checks below;
    // removing it would put later cells under the wrong key.
    while (!titles.isEmpty() && titles.constLast().trimmed().isEmpty()) {
        titles.removeLast();
    }
    for (const QString& title : std::as_const(titles)) {
        const QString key = title.trimmed();
        // The rows become JSON objects by assignment, where a later column would silently replace
        // an earlier one of the same name, and DuplicateKeyFinder does not see them.
        if (keys.contains(key)) {
            throw Error(u"wiersz %1: kolumna „%2” powtarza się"_s.arg(header.line).arg(key));
        }
        // Checked here, or a column left empty on every row would pass unread.
        if (!isKnownKey(key)) {
            throw Error(u"wiersz %1: nieznana kolumna „%2”"_s.arg(header.line).arg(key));
        }
        keys.append(key);
    }
    checkBatchSize(std::size_t(records.size() - 1));

    std::vector<RenderInput> batch;
    batch.reserve(std::size_t(records.size() - 1));
    for (qsizetype r = 1; r < records.size(); ++r) {
        const csv::Record& record = records.at(r);
        batch.push_back(readAt(u"wiersz %1"_s.arg(record.line), [&] {
            nlohmann::json object = nlohmann::json::object();
            // A row may be shorter than the header. Its missing cells, like empty ones, add no
            // key, so the default stays. With 3 columns, a row of 5 fields whose fourth is empty
            // and fifth is "x" passes the fourth and is refused at the fifth, with 5 and 3 in the
            // message.
            for (qsizetype f = 0; f < record.fields.size(); ++f) {
                const QString& cell = record.fields.at(f);
                if (f >= keys.size()) {
                    // A trailing separator leaves empty fields past the header; text is a fault.
                    if (!cell.isEmpty()) {
                        throw Error(u"więcej pól (%1) niż kolumn w nagłówku (%2)"_s
                                        .arg(record.fields.size())
                                        .arg(keys.size()));
                    }
                } else if (!cell.isEmpty()) {
                    object[keys.at(f).toStdString()] = cellValue(keys.at(f), cell);
                }
            }
            return readObject(object);
        }));
    }
    return batch;
}

// An empty list means no problem was found. Messages about the transfer come before those about
// the payer, whose data are taken from the input's own settings.
QStringList renderProblems(const RenderInput& input) {
    const Settings payer(input.settings);
    return validateTransfer(TransferFormState(input.form), TransferRepository{}) +
           validatePayerTexts(payer.nazwa(), payer.adres(), payer.kontoZleceniodawcy());
}

} // namespace kwitomat::cli
