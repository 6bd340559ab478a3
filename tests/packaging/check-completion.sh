#!/usr/bin/env bash
# Drives the bash completion of trellin-convert the way bash does on Tab:
# options from --help, profile names after --profile matched against what
# the user typed with or without quotes, folders after --output-dir, and no
# file names where an option wants a value.
#   check-completion.sh COMPLETION_FILE BIN_DIR
source "$(dirname "$0")/package-test-lib.sh"
completion_file=$1
PATH=$2:$PATH

# bash-completion's helpers must be loaded before `set -u` would trip them.
source /usr/share/bash-completion/bash_completion
source "$completion_file"
set -o pipefail

# compopt only works inside a real completion; note what was asked instead.
completion_options=""
compopt() { completion_options+=" $*"; }

# complete WORD... : the command line up to the cursor, the last word being
# the one completed. Leaves the matches in `replies`, one a line.
complete() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  completion_options=""
  _trellin_convert trellin-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  replies=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d')
}

help_text=$(trellin-convert --help)
help_options=$(grep -E '^ +-' <<<"$help_text" | grep -oE -- '--[a-z0-9-]+' | sort -u)

check_options() {
  complete trellin-convert --
  expect_equal "options offered" "$help_options" "$(sort <<<"$replies")"
  complete trellin-convert --out
  expect_equal "--out" "--output-dir" "$replies"
}

# What the completion answers; check-completion-readline.sh checks what
# readline then makes of it in a real shell.
check_profile_names() {
  complete trellin-convert --profile ''
  expect_equal "every profile, quoted for the shell" \
    "$(trellin-convert --list-profiles | while IFS= read -r name; do printf '%q\n' "$name"; done)" \
    "$replies"
  # Readline's file-name handling would show "RM (RealONE/RealPlayer)" as
  # "RealPlayer)" in a listing; the replies come quoted instead.
  case $completion_options in
    *filenames*) fail "profile names are completed as file names" ;;
  esac

  local typed expected
  while IFS='|' read -r typed expected; do
    complete trellin-convert --profile "$typed"
    expect_equal "profile from [$typed]" "$(tr ';' '\n' <<<"$expected" | sed '/^$/d')" "$replies"
  done <<'CASES'
AVI\ \(MPEG4-X|AVI\ \(MPEG4-XviD-Compatible\);AVI\ \(MPEG4-XviD-Best\ Quality\)
"AVI (MPEG4-D|AVI (MPEG4-DivX-Compatible);AVI (MPEG4-DivX-Best Quality)
"Sony PSP (M"|Sony PSP (Minimal Size)
'iPOD N|iPOD Nano (MP3)
'WAVE Sound (WAV)'|WAVE Sound (WAV)
RM\ \(RealONE/|RM\ \(RealONE/RealPlayer\)
No\ such\ profile|
CASES
  complete trellin-convert -p 3G
  expect_equal "-p" "$(printf '%s\n' '3GP\ \(for\ Mobile\)' '3G2\ \(for\ Mobile\)')" "$replies"
}

# In a folder holding a clip and a subfolder.
check_values() {
  local folder
  folder=$(mktemp -d)
  mkdir "$folder/sub"
  touch "$folder/clip.avi"
  cd "$folder" || return

  complete trellin-convert ''
  expect_equal "inputs" "$(printf '%s\n' clip.avi sub)" "$(sort <<<"$replies")"
  complete trellin-convert --output-dir ''
  expect_equal "--output-dir" "sub" "$replies"
  complete trellin-convert --channels ''
  expect_equal "--channels" "$(printf '%s\n' 1 2)" "$replies"
  complete trellin-convert --audio ''
  expect_equal "--audio" "$(printf '%s\n' all first)" "$replies"
  complete trellin-convert --subtitles n
  expect_equal "--subtitles" "none" "$replies"

  complete trellin-convert --report ''
  expect_equal "--report" "$(printf '%s\n' clip.avi sub)" "$(sort <<<"$replies")"

  # An option that takes a value never gets a file name offered, but for
  # one that names a file to write.
  local option
  for option in $(grep -E '^ +-' <<<"$help_text" | grep -oE -- '--[a-z0-9-]+ [A-Z0-9]' | grep -v ' F$' | cut -d' ' -f1); do
    complete trellin-convert "$option" ''
    case $replies in
      *clip.avi*) fail "$option offers file names as its value" ;;
    esac
  done
  cd - >/dev/null || return
  rm -rf "$folder"
}

check_options
check_profile_names
check_values
finish
