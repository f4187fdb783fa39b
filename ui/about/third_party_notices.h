#pragma once
// The notices compiled into the program (licenses/): the program's own
// licence and, for each component of other people's work this build carries,
// its version, licence, source and licence texts.

#include <QString>
#include <vector>

namespace ui {

struct ComponentNotice {
    QString name;
    QString version;
    QString licence;  // SPDX expression
    QString source;   // where its exact source comes from
    QString text;     // its licence files, one after the other
};

QString programLicenceText();
std::vector<ComponentNotice> thirdPartyNotices();

}  // namespace ui
