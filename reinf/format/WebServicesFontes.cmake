# The exchange files of reinf/format (batches, service table, HTTPS, SOAP,
# answer readers). They belong to the reinf_format layer once that layer
# exists; until then they are built as a library of their own so that the
# simulator and the tests can use them. Sets REINF_TROCA_LIBS: what to link.
if(TARGET reinf_format)
    set(REINF_TROCA_LIBS reinf_format)
else()
    if(NOT TARGET reinf_troca)
        file(GLOB _troca CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/reinf/format/WebServices*.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/Lote*.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/Retorno*.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/ServicosReinf*.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/Http*.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/Soap*.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/Rest*.cpp
            # the code tables and amounts the exchange shares with the records
            ${PROJECT_SOURCE_DIR}/reinf/format/Tipos.cpp
            ${PROJECT_SOURCE_DIR}/reinf/format/Valor.cpp)
        add_library(reinf_troca STATIC ${_troca})
        target_link_libraries(reinf_troca PUBLIC reinf_base PkgConfig::LIBXML2 PkgConfig::CURL
            OpenSSL::SSL OpenSSL::Crypto)
    endif()
    set(REINF_TROCA_LIBS reinf_troca)
endif()
