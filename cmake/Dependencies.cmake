find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(tinyxml2 REQUIRED)
find_package(box2d REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
if(BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

add_library(rapidjson INTERFACE)
target_include_directories(rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
target_compile_definitions(rapidjson INTERFACE RAPIDJSON_HAS_STDSTRING=1)

# Only the headers of the JDK are used by the library; the JVM itself is loaded by the host.
# Debian's openjdk-17 is the default; JAVA_HOME picks another JDK.
set(TOWER_JDK_HINTS $ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64 /usr/lib/jvm/default-java)
find_path(JNI_HEADER_DIR jni.h PATHS ${TOWER_JDK_HINTS} PATH_SUFFIXES include NO_DEFAULT_PATH REQUIRED)
find_library(JVM_LIBRARY jvm PATHS ${TOWER_JDK_HINTS} PATH_SUFFIXES lib/server NO_DEFAULT_PATH)
add_library(jni_headers INTERFACE)
target_include_directories(jni_headers SYSTEM INTERFACE ${JNI_HEADER_DIR} ${JNI_HEADER_DIR}/linux)
