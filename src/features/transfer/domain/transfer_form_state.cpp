#include "features/transfer/domain/transfer_form_state.h"

namespace kwitomat {

namespace {
const std::shared_ptr<const TransferFormState::Fields>& sharedDefault() {
    static const auto instance = std::make_shared<const TransferFormState::Fields>();
    return instance;
}
} // namespace

TransferFormState::TransferFormState() : d(sharedDefault()) {}

TransferFormState::TransferFormState(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields))) {}

TransferFormState TransferFormState::defaults() {
    return {};
}

bool TransferFormState::isDefaultInstance() const {
    return d == sharedDefault();
}

TransferFormState TransferFormState::copyWith(const TransferFormChanges& c) const {
    Fields f = *d;
    auto apply = [](QString& field, const std::optional<QString>& value) {
        if (value) {
            field = *value;
        }
    };
    apply(f.odbiorca, c.odbiorca);
    apply(f.odbiorcaCd, c.odbiorcaCd);
    apply(f.konto, c.konto);
    apply(f.waluta, c.waluta);
    apply(f.kwota, c.kwota);
    apply(f.tytul1, c.tytul1);
    apply(f.tytul2, c.tytul2);
    apply(f.odcinek, c.odcinek);
    return TransferFormState(std::move(f));
}

} // namespace kwitomat
