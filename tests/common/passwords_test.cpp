// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/passwords.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// However the address is written, its password shows as ***, and nothing else is lost.
TEST(Passwords, AddressesShowNoPassword) {
    EXPECT_EQ(passwords::hiddenIn(u"postgresql://u:pw@host:5432/db"_s),
              u"postgresql://u:***@host:5432/db");
    // A password with characters a URL would end at: nothing of it is shown.
    EXPECT_EQ(passwords::hiddenIn(u"postgresql://u:ab/c#d?e@host/db"_s),
              u"postgresql://u:***@host/db");
    for (const char* plain :
         {"postgresql://u@host:5432/db", "clienti.mdb", "odbc:Magazzino", "mysql://host:3306/db"})
        EXPECT_EQ(passwords::hiddenIn(QString::fromLatin1(plain)), QString::fromLatin1(plain));
}

// The process's own arguments lose the passwords they carry, in every form.
TEST(Passwords, ArgumentsAreOverwritten) {
    std::string program = "marvello", print = "--print", label = "a.eti", db = "--db",
                address = "postgresql://u:segreta@h/db", option = "--password",
                password = "segreta";
    char* batch[] = {program.data(), print.data(),  label.data(),   db.data(),
                     address.data(), option.data(), password.data()};
    passwords::hideInArguments(7, batch);
    EXPECT_EQ(address, "postgresql://u:*******@h/db");
    EXPECT_EQ(password, "*******");

    std::string commas = "a.eti,-D,clienti.mdb,segreta";
    char* calling[] = {program.data(), commas.data()};
    passwords::hideInArguments(2, calling);
    EXPECT_EQ(commas, "a.eti,-D,clienti.mdb,*******");
}

} // namespace
