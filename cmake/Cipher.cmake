# Pending purchase bills are stored under this cipher. Keep both values the same in every version of a released app, or
# it cannot read the bills that an earlier one left.
set(KITEWAVE_CIPHER_KEY "t4ilw1nd7kq" CACHE STRING "The key of the file store's cipher: 11 lower-case letters and digits")
set(KITEWAVE_CIPHER_TABLE_SEED 804613927 CACHE STRING "The number that the cipher's substitution table is shuffled by")

set_property(SOURCE src/app/platform/nub_csm.cpp PROPERTY COMPILE_DEFINITIONS
    KITEWAVE_CIPHER_KEY="${KITEWAVE_CIPHER_KEY}" KITEWAVE_CIPHER_TABLE_SEED=${KITEWAVE_CIPHER_TABLE_SEED}ull)
