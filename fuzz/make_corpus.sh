#!/usr/bin/env bash
# Writes the seed corpora of fuzz/corpus/ from the inputs the tests use.
# Run from anywhere; it replaces the seeds it makes and leaves others alone.
# The tests' element data and settings files come from the tests' own
# program for them (formasse_test_files), built here in the build tree
# (FORMASSE_BUILD, default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FORMASSE_BUILD:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target formasse_test_files >/dev/null
cd "$root/fuzz/corpus"
mkdir -p evaluate element_data settings run

# The classic data of the tests: header and the first $1 elements, CR LF.
classic_data() { "$build/tests/formasse_test_files" data "$1"; }
# A settings file of the tests: ten lines, then $1 as the 11th, then $2.
settings_file() { "$build/tests/formasse_test_files" settings "$@"; }

# evaluate: the decimals byte, then the formula.
n=0
for f in 'CuSO4.5H2O' 'CuSO4*5H2O' 'C6H12O6' '[Cu(NH3)4]SO4' 'Ca(OH)2' 'Na(Tc)' \
         '(CuSO4*5H2O).2NH3' 'H2O.Tc' 'H0O' '((H)2)2' 'NaCl.2.5H2O' 'H2O*H2O.H2O' \
         'Hee' '(H]' 'H2O.' 'H99999999999999999999999999999999999999999' "$(printf 'H\x89\xBB')"; do
  printf "\\x0$((n % 7))%s" "$f" > "evaluate/seed-$((n += 1))"
done

# notation: the decimals byte, then the text as typed.
mkdir -p notation
n=0
for f in 'ＣｕＳＯ４・５Ｈ２Ｏ' 'CuSO4 · 5H2O' 'H₂O)' 'Ｃａ（ＯＨ）２' 'CuSO4 5H2O' 'C o' \
         "$(printf 'H2O\xc2\xa0')" "$(printf 'H\xe2\x80\x8b2O')" 'Н2О' 'C02' 'H20' 'NaCI' 'CUSO4' \
         'NACL' 'NaCl0' 'Ca(OH)0' 'CH3C00H' 'C6H1206' "$(printf 'H2O\xe3\x81')" 'MT'; do
  printf "\\x0$((n % 7))%s" "$f" > "notation/seed-$((n += 1))"
done
printf '\x01H2O\0Cl' > notation/seed-nul
# Found by the target: a blank dropped after bytes that begin no character
# made them one with the bytes after it.
printf '\x03\xbd\xef \xbc\xa3\xef\xbe\x92' > notation/blank-after-invalid

# element_data: whole data files.
cp ../../data/ATOMDATA.CSV element_data/shipped.csv
classic_data 109 > element_data/classic.csv
classic_data 8 > element_data/eight-lines.csv
printf 'No,Symbol,Name,English,Group,Period,7.5\r\n' > element_data/header-only.csv
printf 'header\r\n1,H,,,,,1.5,%0485d\r\n2,He,,,,,4.0\r\n' 0 > element_data/long-line.csv
printf 'h\n1,"H,",,,,1.5\n43,Tc,,,,,[98.5],x\n1,H,,,,,\x95,1\n1,H,,,,, [98]\n\x1A2,He,,,,,4\n' \
  > element_data/quotes-and-ctrl-z.csv
# Weights the tool converts itself and ones it leaves to strtod.
{
  printf 'header\r\n'
  for w in 63.546 .5 5. 0.000001 123456789012345 0.1234567890123456789012 1234567890123456 \
           ' 1.5' +2 -3 1e3 1.5e 0x1p3 inf nan 12abc 1..5 '[97]' '[ 98]'; do
    printf '1,H,,,,,%s\r\n' "$w"
  done
} > element_data/weights.csv

# settings: whole ATOMDATA.INI files.
settings_file 'DataFile=D:\DATA\ELEMS.CSV' 'Key12=x' > settings/eleven-lines.ini
printf 'a=1\nb=2\nc=/x/third.csv\n' > settings/three-lines.ini
printf 'a=1\nc=/x/last.csv' > settings/no-line-end.ini
settings_file 'key=C:\A=B\X.CSV' > settings/second-equals.ini
settings_file "$(printf 'k\x95=x')" > settings/lead-byte.ini
printf '%s\r\nk=/line\r\n' "$(printf '%01997d' 0)" > settings/long-line.ini

# run: flags, arguments ended by zero bytes, settings ended by Ctrl-Z, data.
run_seed() {  # name flags settings data args...
  local name=$1 flags=$2 settings=$3 data=$4
  shift 4
  {
    printf "\\x$flags"
    local a
    for a in "$@"; do printf '%s\0' "$a"; done
    printf '%s\x1A%s' "$settings" "$data"
  } > "run/$name"
}
data=$(classic_data 109)
run_seed result-3 0a '' "$data" 'CuSO4.5H2O' 3
run_seed default-decimals 09 '' "$data" 'Na(Tc)'
run_seed usage 09 '' "$data" '/?'
run_seed bad-decimals 0a '' "$data" 'H2O' 7
run_seed missing 01 '' '' 'H2O'
settings=$(settings_file 'DataFile=ATOMDATA.CSV'; printf x)  # x keeps the last line end
run_seed settings 0d "${settings%x}" "$data" '[Cu(NH3)4]SO4'
run_seed overflow 09 '' "$data" 'H1111111111111111111111111111111111111111'
run_seed too-many 0b '' "$data" 'H' 1 x

# data_file: files a user picks on the page: the shipped one, the
# spreadsheet's UTF-8 CSV of it (a BOM or not, CR LF, LF or CR alone), one
# with characters Shift_JIS lacks, and short ones with quotes, a zero
# byte, a Ctrl-Z and a line longer than a read.
mkdir -p data_file
cp ../../data/ATOMDATA.CSV data_file/shipped.csv
iconv -f CP932 -t UTF-8 ../../data/ATOMDATA.CSV > data_file/utf8-crlf.csv
{ printf '\xEF\xBB\xBF'; cat data_file/utf8-crlf.csv; } > data_file/utf8-bom-crlf.csv
tr -d '\r' < data_file/utf8-crlf.csv > data_file/utf8-lf.csv
{ printf '\xEF\xBB\xBF'; tr '\n' '\r' < data_file/utf8-lf.csv; } > data_file/utf8-bom-cr.csv
sed -e 's/Hydrogen/Hydrogène 🜄/' -e 's/^2,He,ヘリウム/2,He,𠮷ヘリウム/' data_file/utf8-lf.csv > data_file/utf8-lacking.csv
printf '\xEF\xBB\xBF番号,記号\n1,"H",水素,,,,"1.008"\n2,He,"ヘ,リ",,,,[4]\n3,Li,é,,,,6.9\x00x\n4,Be,,,,,9\x1A\n5,B,,,,,10.8\n' \
  > data_file/utf8-quotes-nul-ctrl-z.csv
printf '元素\r\n1,H,%0500d,,,,1.008\r\n2,He,,,,,4\r\n' 0 > data_file/utf8-long-line.csv

# account: the decimals byte, then the text as typed; the formulas of the
# evaluate seeds and the typed texts of the notation seeds.
mkdir -p account
for f in evaluate/seed-* notation/seed-*; do cp "$f" "account/${f%%/*}-${f##*/}"; done

# list_input: a mode byte (the decimals, then bit 0 of the rest JSON rows),
# then the list file. list_long: the mode byte, a filler byte and a length
# byte that stretch the first line to the reader's limit, then the list.
mkdir -p list_input
printf '\x03CuSO4.5H2O\nNaCl\n\nH2O\n' > list_input/lines
printf '\x0a\xef\xbb\xbfC6H12O6\r\n  \r\nＣａ（ＯＨ）２\r\nH2O' > list_input/bom-crlf-json
printf '\x01H2O\0Cl\nNa(Tc)\n\xe3\x80\x80\n\t \t\nH\x89\xbb\n\tH\tO\t\n' > list_input/nul-invalid-blank
printf '\x02CUSO4\nNACL\nC02\nH1111111111111111111111111111111111111111\nMt\nH2O.\n' > list_input/slips-overflow
mkdir -p list_long
printf '\x01\x20\x02\nH2O\n' > list_long/long-blank-line
printf '\x02x\x01\r\nH2O\n' > list_long/long-line-crlf
printf '\x08H\x03H2O' > list_long/long-line-last
printf '\x02C\x00\nH2O\n' > list_long/long-line-kept
