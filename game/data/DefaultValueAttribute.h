#pragma once

#include <string>

#include "game/data/BoxedValue.h"
#include "game/data/Config.h"
#include "game/data/Data.h"

namespace ThirdParty {

// The fixed metadata of one setting or saved value: its built-in default, an ordering hint for
// debug tools and a label (empty when the key name serves as label). Every Config and DataType
// member has one.
class DefaultValueAttribute {
public:
    using DataType = HyperCasualTemplate::Data::DataType;

    DefaultValueAttribute(BoxedValue defaultValue, int sortPriority = 0,
                          std::string displayName = {})
        : defaultValue(std::move(defaultValue)),
          sortPriority(sortPriority),
          displayName(std::move(displayName)) {}

    BoxedValue defaultValue;
    int sortPriority = 0;
    std::string displayName;

    // The record of a member, or nullptr for a value outside the enumeration.
    static const DefaultValueAttribute* Find(Config key);
    static const DefaultValueAttribute* Find(DataType key);

    // The boxed default, empty when the member has no record.
    static BoxedValue GetDefaultValue(Config key);
    static BoxedValue GetDefaultValue(DataType key);
    // The default converted to T; T's zero value when the member has no record.
    template <class T>
    static T GetDefaultValue(Config key) {
        return GetDefaultValue(key).As<T>();
    }
    template <class T>
    static T GetDefaultValue(DataType key) {
        return GetDefaultValue(key).As<T>();
    }
    // 0 when the member has no record.
    static int GetSortPriority(Config key);
    static int GetSortPriority(DataType key);
    // Empty when the member has no record or no label.
    static std::string GetDisplayName(Config key);
    static std::string GetDisplayName(DataType key);
};

}  // namespace ThirdParty
