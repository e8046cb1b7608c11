# Build step: writes the source that lists every table the empty-network
# templates create, so that the id generator accepts exactly the names of the
# network file's schema.
#   cmake -DOUTPUT=<file.cpp> -DSQL_FILES=<a.sql|b.sql...> -P tablenames.cmake
string(REPLACE "|" ";" SQL_FILES "${SQL_FILES}")
set(names "")
foreach(sql_file IN LISTS SQL_FILES)
  file(READ "${sql_file}" text)
  string(REGEX MATCHALL "[Cc][Rr][Ee][Aa][Tt][Ee][ \t\r\n]+[Tt][Aa][Bb][Ll][Ee][ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*"
         creates "${text}")
  foreach(create IN LISTS creates)
    string(REGEX REPLACE ".*[ \t\r\n]([A-Za-z_][A-Za-z0-9_]*)$" "\\1" name "${create}")
    list(APPEND names "${name}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(body "")
foreach(name IN LISTS names)
  string(APPEND body "        QStringLiteral(\"${name}\"),\n")
endforeach()
set(content "// Generated at build time from the empty-network templates' SQL.
#include \"VELK_DB/storage/DBTools_net_p.h\"

#include <QtCore/QSet>
#include <QtCore/QString>

const QSet<QString>& NetStorage::templateTableNames()
{
    static const QSet<QString> names = {
${body}    };
    return names;
}
")
# Rewrite only on change, so that dependants are not rebuilt needlessly.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
