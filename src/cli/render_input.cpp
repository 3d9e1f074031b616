#include "cli/render_input.h"

#include "core/utils/error.h"
#include "core/utils/json_reader.h"
#include "features/settings/data/calibration_range.h"
#include "features/settings/data/settings_keys.h"
#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_validation.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace kwitomat::cli {

using namespace Qt::Literals::StringLiterals;

namespace {
const QStringList kOdcinki{u"oba"_s, u"gorny"_s, u"dolny"_s};
} // namespace

RenderInput readRenderInput(std::string_view bytes) {
    const nlohmann::json doc = json::parse(bytes);
    if (!doc.is_object()) {
        throw Error(u"dane muszą być obiektem JSON"_s);
    }

    RenderInput input;
    const std::pair<const char*, QString*> formTexts[] = {
        {"odbiorca", &input.form.odbiorca}, {"odbiorcaCd", &input.form.odbiorcaCd},
        {"konto", &input.form.konto},       {"waluta", &input.form.waluta},
        {"kwota", &input.form.kwota},       {"tytul1", &input.form.tytul1},
        {"tytul2", &input.form.tytul2},     {"odcinek", &input.form.odcinek},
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
    if (!kOdcinki.contains(input.form.odcinek)) {
        throw Error(u"klucz \"odcinek\" musi mieć wartość \"oba\", \"gorny\" albo \"dolny\""_s);
    }
    return input;
}

QStringList renderProblems(const RenderInput& input) {
    return validateTransfer(TransferFormState(input.form), TransferRepository{}) +
           validatePayerTexts(settings::textOr(input.settings, settings::kNazwa),
                              settings::textOr(input.settings, settings::kAdres),
                              settings::textOr(input.settings, settings::kKontoZleceniodawcy));
}

} // namespace kwitomat::cli
