include(GenerateExportHeader)

# Qt headers that nearly every source includes; compiled once per target.
set(QUOREL_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QVector>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QVariant> <QtCore/QJsonObject> <QtCore/QJsonArray>
  <QtCore/QJsonValue> <QtCore/QSharedPointer> <QtCore/QPointF> <QtCore/QDebug>
  <memory> <vector> <algorithm> <atomic>)

# quorel_add_library(<name> [STATIC] SOURCES ... [LINKS ...] [PUBLIC_LINKS ...])
# A shared library in the program folder with its own export header
# <name>/<name>_export.h defining <NAME>_EXPORT.
function(quorel_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PUBLIC_LINKS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  string(TOUPPER ${name} upper)
  generate_export_header(${name}
    BASE_NAME ${upper}
    EXPORT_FILE_NAME ${QUOREL_GENERATED_INCLUDE}/${name}/${name}_export.h)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} PUBLIC ${ARG_PUBLIC_LINKS})
  target_precompile_headers(${name} PRIVATE ${QUOREL_PCH_HEADERS})
  quorel_unity(${name})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${QUOREL_BIN_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${QUOREL_BIN_DIR})
endfunction()
