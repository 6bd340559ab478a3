/*
 * Splits the converter's arguments into the input, the output and a table of options, keeping the
 * places of the input, output and option values. parse() first decides whether the last argument
 * is the output, then has takeOption() read the rest from left to right. Reading stops at the
 * first error, and the line is valid only while no error text is set.
 */
#include "ContractCommandLine.h"

#include "ConverterContract.h"
#include "SettingTable.h"

using namespace Qt::StringLiterals;

namespace {

// The setting whose option word is a dash followed by `name`, or nullptr.
const SettingInfo *settingForOption(const QString &name) {
    const std::optional<SettingId> id = settingByOption(QString(u'-' + name));
    return id ? &settingInfo(*id) : nullptr;
}

// "-b" gives "b"; anything that is not a dash and a name gives the empty text.
QString optionName(const QString &token) {
    if (token.size() < 2 || !token.startsWith(u'-'))
        return {};
    return token.mid(1);
}

// Our own options are compared by name before the setting table is asked. This and isFlagOption()
// decide together what counts as known, and so also whether a last argument can be the output.
bool isValuedOption(const QString &name) {
    if (u'-' + name == QLatin1StringView(ConverterContract::maxSizeOption) ||
        u'-' + name == QLatin1StringView(ConverterContract::outputTreeOption) ||
        u'-' + name == QLatin1StringView(ConverterContract::inputDescriptorOption))
        return true;
    const SettingInfo *setting = settingForOption(name);
    return setting && setting->form == SettingForm::Valued;
}

bool isFlagOption(const QString &name) {
    if (u'-' + name == overwriteOption)
        return true;
    const SettingInfo *setting = settingForOption(name);
    return setting && setting->form == SettingForm::Flag;
}

bool isKnownOption(const QString &token) {
    const QString name = optionName(token);
    return name == u"i"_s || isValuedOption(name) || isFlagOption(name);
}

} // namespace

ContractCommandLine ContractCommandLine::parse(const QStringList &arguments) {
    ContractCommandLine line;
    if (arguments.isEmpty())
        return line.fail(u"No input file given (-i file)"_s);
    // The output file is always the last argument, even when its name begins
    // with a dash; only a bare option name there means it was left out.
    const qsizetype last = arguments.size() - 1;
    const bool outputGiven = !isKnownOption(arguments.at(last)) && !arguments.at(last).isEmpty();
    // Cut only at the end, so places in `options` are also places in `arguments`: for "-i in.avi
    // -b 1500k out.mp4" the input is at 1 and the output at 4. Without an output everything is
    // kept, so that a trailing "-b" is reported as lacking its value.
    const QStringList options = outputGiven ? arguments.mid(0, last) : arguments;
    line.m_lastTakenAsOutput = outputGiven;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (!line.takeOption(options, i))
            return line;
    }
    if (line.m_input.isEmpty())
        return line.fail(u"No input file given (-i file)"_s);
    if (!outputGiven)
        return line.fail(u"No output file given (it must be the last argument)"_s);
    line.m_output = arguments.at(last);
    line.m_outputIndex = last;
    return line;
}

// Reads the option at `index` and leaves `index` on the last argument it used, so that the loop in
// parse() steps to the next option. False means that the error is set and reading must stop.
bool ContractCommandLine::takeOption(const QStringList &arguments, qsizetype &index) {
    const QString &token = arguments.at(index);
    const QString name = optionName(token);
    if (name.isEmpty()) {
        fail(u"Unexpected argument \"%1\": options must come before the output file"_s.arg(token));
        return false;
    }
    if (isFlagOption(name)) {
        // A flag is stored with an empty value: has() tells that it was given, value() cannot.
        m_values.insert(name, QString());
        return true;
    }
    if (name != u"i"_s && !isValuedOption(name)) {
        fail(u"Unknown option %1"_s.arg(token));
        return false;
    }
    if (index + 1 >= arguments.size() || arguments.at(index + 1).isEmpty()) {
        // "-i in.avi" alone: the last argument was taken for the output, so
        // what is missing is the output, not the input.
        if (name == u"i"_s && index + 1 >= arguments.size() && m_lastTakenAsOutput)
            fail(u"No output file given (it must be the last argument)"_s);
        else
            fail(u"Option %1 needs a value"_s.arg(token));
        return false;
    }
    // The next argument is the value whatever it looks like, even with a dash in front. It is not
    // empty here, which is why an empty m_input can stand for "no input yet".
    const QString &value = arguments.at(++index);
    if (name == u"i"_s) {
        if (!m_input.isEmpty()) {
            fail(u"Only one input file can be given (-i twice)"_s);
            return false;
        }
        m_input = value;
        m_inputIndex = index;
    } else {
        m_values.insert(name, value);
        m_valueIndices.insert(name, index);
    }
    return true;
}

ContractCommandLine ContractCommandLine::with(const QString &option, const QString &value) const {
    ContractCommandLine line = *this;
    line.m_values.insert(option, value);
    // The place of the old value must go, or valueIndex() would lead the caller to the raw bytes
    // of a value no longer in use.
    line.m_valueIndices.remove(option);
    return line;
}

ContractCommandLine ContractCommandLine::withInput(const QString &input) const {
    ContractCommandLine line = *this;
    line.m_input = input;
    return line;
}

ContractCommandLine ContractCommandLine::without(const QString &option) const {
    ContractCommandLine line = *this;
    line.m_values.remove(option);
    line.m_valueIndices.remove(option);
    return line;
}

ContractCommandLine &ContractCommandLine::fail(const QString &message) {
    // The first message stays, as later ones may only follow from it.
    if (m_error.isEmpty())
        m_error = message;
    return *this;
}
