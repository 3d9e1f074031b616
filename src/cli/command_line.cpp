// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/command_line.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace kwitomat::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEndOfOptions = u"--"_s;

bool isNegativeNumber(const QString& argument) {
    static const QRegularExpression number(u"^-[0-9.,]"_s);
    return number.match(argument).hasMatch();
}

} // namespace

CommandLine::CommandLine(QString command) : command_(std::move(command)) {
    addFlag({u"h"_s, u"help"_s});
}

void CommandLine::addFlag(const QStringList& names) {
    parser_.addOption(QCommandLineOption(names));
    flagNames_ += names;
}

void CommandLine::addValue(const QStringList& names, const QString& whenMissing) {
    // The value's name shows only in QCommandLineParser's own help, which is not printed.
    const QCommandLineOption option(names, QString(), u"x"_s);
    parser_.addOption(option);
    values_.push_back(option);
    whenMissing_.insert(names.front(), whenMissing);
}

void CommandLine::stopAtFirstArgument() {
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

bool CommandLine::parse(const QStringList& arguments) {
    QStringList args = arguments;
    if (negativeNumbers_) {
        // After "--" nothing is an option, so the numbers go there, behind the rest.
        QStringList options;
        QStringList numbers;
        bool ended = false;
        for (const QString& a : arguments) {
            if (!ended && a == kEndOfOptions) {
                ended = true;
            } else if (ended || isNegativeNumber(a)) {
                numbers << a;
            } else {
                options << a;
            }
        }
        args = numbers.isEmpty() ? options : options + QStringList{kEndOfOptions} + numbers;
    }
    error_.clear();
    // The parser takes the program's name first and reads no further into it.
    if (parser_.parse(QStringList{u"kwitomat"_s} + args)) {
        return true;
    }

    if (const QStringList unknown = parser_.unknownOptionNames(); !unknown.isEmpty()) {
        error_ = u"nieznana opcja %1 (%2)"_s.arg(spelled(unknown.front(), args), seeHelp());
        return false;
    }
    // An option that wants a value fails only as the last argument: anywhere else the next
    // argument is its value, whatever it looks like.
    const QStringList found = parser_.optionNames();
    for (const QCommandLineOption& option : values_) {
        const auto given = std::ranges::count_if(
            found, [&](const QString& name) { return option.names().contains(name); });
        if (given > parser_.values(option).size()) {
            error_ = whenMissing_.value(option.names().front());
            return false;
        }
    }
    for (const QString& a : args) {
        if (a == kEndOfOptions) {
            break;
        }
        const qsizetype equals = a.indexOf(u'=');
        if (a.startsWith(kEndOfOptions) && equals > 2 &&
            flagNames_.contains(a.mid(2, equals - 2))) {
            error_ = u"opcja %1 nie przyjmuje wartości (%2)"_s.arg(a.left(equals), seeHelp());
            return false;
        }
    }
    error_ = u"niepoprawne argumenty (%1)"_s.arg(seeHelp());
    return false;
}

bool CommandLine::helpAsked() const {
    return parser_.isSet(u"help"_s);
}

bool CommandLine::isSet(const QString& name) const {
    return parser_.isSet(name);
}

QString CommandLine::value(const QString& name) const {
    return parser_.value(name);
}

QStringList CommandLine::arguments() const {
    return parser_.positionalArguments();
}

QString CommandLine::spelled(const QString& name, const QStringList& arguments) const {
    for (const QString& a : arguments) {
        if (a == kEndOfOptions) {
            break;
        }
        if (a == kEndOfOptions + name || a.startsWith(kEndOfOptions + name + u'=') ||
            a == u'-' + name) {
            return a.section(u'=', 0, 0);
        }
        // "-copies" is read as the short options c, o and so on: the word tells more than "-c".
        if (name.size() == 1 && a.size() > 1 && a.startsWith(u'-') &&
            !a.startsWith(kEndOfOptions) && a.indexOf(name, 1) > 0) {
            return a;
        }
    }
    return (name.size() == 1 ? u"-"_s : kEndOfOptions) + name;
}

QString CommandLine::seeHelp() const {
    return command_.isEmpty() ? u"zobacz: kwitomat --help"_s
                              : u"zobacz: kwitomat "_s + command_ + u" --help"_s;
}

} // namespace kwitomat::cli
