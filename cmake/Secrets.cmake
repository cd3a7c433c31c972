# The AES key and the request signature secret, shared with the API server. Both are build settings;
# the defaults serve development against the reference server on loopback. The build writes each value
# as two integer arrays whose element sums give its characters, so neither appears as plain text in the
# sources or the binary. Never print these values.
set(ZORVANTIS_AES_KEY_HEX "2a604f6ba606515bc1337e6d8c2d54b8d28bf8f46ad8157b5689925bfe07f702"
    CACHE STRING "AES-256 key shared with the API server: 64 hexadecimal digits")
set(ZORVANTIS_SIGNATURE_SECRET "Df6pQJiUBWnwkjz06BmCG70MyjO5Q4Duv74g7rgBrWPwbuNbO41mJN"
    CACHE STRING "Request signature secret shared with the API server: 54 printable ASCII characters")
mark_as_advanced(ZORVANTIS_AES_KEY_HEX ZORVANTIS_SIGNATURE_SECRET)

if(NOT ZORVANTIS_AES_KEY_HEX MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "ZORVANTIS_AES_KEY_HEX must consist of hexadecimal digits only")
endif()
string(LENGTH "${ZORVANTIS_AES_KEY_HEX}" _zv_len)
if(NOT _zv_len EQUAL 64)
  message(FATAL_ERROR "ZORVANTIS_AES_KEY_HEX must have 64 hexadecimal digits (it has ${_zv_len})")
endif()
if(NOT ZORVANTIS_SIGNATURE_SECRET MATCHES "^[ -~]+$")
  message(FATAL_ERROR "ZORVANTIS_SIGNATURE_SECRET must consist of printable ASCII characters only")
endif()
string(LENGTH "${ZORVANTIS_SIGNATURE_SECRET}" _zv_len)
if(NOT _zv_len EQUAL 54)
  message(FATAL_ERROR "ZORVANTIS_SIGNATURE_SECRET must have 54 characters (it has ${_zv_len})")
endif()

# Splits each character code c into a + b. The parts come from a hash of the build folder and the
# value, so reconfiguring the same build gives the same header and does not rebuild anything.
function(zv_split_secret value salt out_first out_second)
  string(LENGTH "${value}" length)
  math(EXPR last "${length} - 1")
  string(SHA256 seed "${CMAKE_BINARY_DIR}|${salt}|${value}")
  set(first "")
  set(second "")
  foreach(i RANGE ${last})
    string(SUBSTRING "${value}" ${i} 1 ch)
    string(HEX "${ch}" hex)
    math(EXPR code "0x${hex}")
    string(SHA256 h "${seed}|${i}")
    string(SUBSTRING "${h}" 0 4 h)
    math(EXPR a "0x${h} % 19000 - 9000")
    math(EXPR b "${code} - (${a})")
    list(APPEND first "${a}")
    list(APPEND second "${b}")
  endforeach()
  list(JOIN first ", " first)
  list(JOIN second ", " second)
  set(${out_first} "${first}" PARENT_SCOPE)
  set(${out_second} "${second}" PARENT_SCOPE)
endfunction()

zv_split_secret("${ZORVANTIS_AES_KEY_HEX}" aes ZV_AES_KEY_FIRST ZV_AES_KEY_SECOND)
zv_split_secret("${ZORVANTIS_SIGNATURE_SECRET}" signature ZV_SIGNATURE_FIRST ZV_SIGNATURE_SECOND)
configure_file(${CMAKE_CURRENT_LIST_DIR}/GameSecrets.h.in ${CMAKE_BINARY_DIR}/generated/GameSecrets.h @ONLY)
unset(ZV_AES_KEY_FIRST)
unset(ZV_AES_KEY_SECOND)
unset(ZV_SIGNATURE_FIRST)
unset(ZV_SIGNATURE_SECOND)
