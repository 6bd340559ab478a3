#!/usr/bin/env bash
# Completes every profile name the way a user does: in a real interactive
# bash under tmux, with readline, typing all of the name but its last
# character and pressing Tab, with the name unquoted, in double quotes and in
# single quotes. Beside the program's own profiles, user profiles whose names
# hold the characters that break words for readline or that the shell
# treats apart (":", "=", "&", "$", quotes, "\", "`") must complete whole
# too, and a listing of several names shows "/" in its names.
#   check-completion-readline.sh COMPLETION_FILE BIN_DIR
source "$(dirname "$0")/package-test-lib.sh"
completion_file=$1
bin_dir=$2

work=$(mktemp -d)
socket=trellin-completion-$$
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

profiles=$work/data/trellin-media-converter/profiles
mkdir -p "$profiles"
n=0
for name in 'Film: 4K' 'A=B mix' "Rock 'n' Roll" 'Say "Hi"' 'Tom & Jerry' 'Cost $5' \
  'Back\slash' 'Tick`tock'; do
  n=$((n + 1))
  json_name=$(printf '%s' "$name" | sed 's/\\/\\\\/g; s/"/\\"/g')
  printf '{"format": 1, "name": "%s", "extension": ".mp4", "settings": {}}\n' "$json_name" \
    >"$profiles/user$n.json"
done
export XDG_DATA_HOME=$work/data
mapfile -t names < <("$bin_dir/trellin-convert" --list-profiles)
[ ${#names[@]} -gt 39 ] || fail "the user profiles are not listed: ${names[*]}"

# The shell under test: the completion loaded, and trellin-convert a
# function that writes its arguments, one a line, once the line is run; the
# completion still reads the profile names from the program.
cat >"$work/rc" <<RC
PS1='$ '
source /usr/share/bash-completion/bash_completion
source '$completion_file'
PATH='$bin_dir':\$PATH
bind 'set completion-query-items 1000'
bind 'set page-completions off'
trellin-convert() {
  if [ "\$1" = --list-profiles ]; then command trellin-convert "\$@"; return; fi
  printf '[%s]\n' "\$@" >'$work/args.tmp' && mv '$work/args.tmp' '$work/args'
}
RC
tmux -L "$socket" new-session -d -x 250 -y 60 "bash --noprofile --rcfile '$work/rc'"
sleep 0.5

# type_line TEXT KEYS... : types TEXT, presses KEYS and Enter, and leaves in
# `ran` what the shell ran trellin-convert with, or nothing if it never ran.
type_line() {
  local text=$1 i
  shift
  rm -f "$work/args"
  tmux -L "$socket" send-keys -l "$text"
  tmux -L "$socket" send-keys "$@" Enter
  # Each Tab runs trellin-convert --list-profiles; on a loaded machine, or
  # under the sanitizers, that can take seconds.
  for i in $(seq 600); do
    [ -f "$work/args" ] && break
    sleep 0.05
  done
  ran=$(cat "$work/args" 2>/dev/null)
}

# run_line TEXT KEYS... : type_line, typed again once if the line never ran.
# A line that ran leaves bash at a fresh prompt, so no Ctrl+C is sent after
# it: a SIGINT that reaches bash between commands stays pending and aborts
# the next line's completion, which loses that line under load. A line that
# never ran is cleared with Ctrl+C; a wrong completion still runs the line and
# fails the check.
run_line() {
  type_line "$@"
  [ -n "$ran" ] && return
  tmux -L "$socket" send-keys C-c
  sleep 1
  echo "typed again: $1"
  type_line "$@"
}

# The name less its last character as the user would type it.
typed_unquoted() { printf '%q' "$1"; }
typed_in_double_quotes() { printf '"%s' "$(sed 's/[$`"\\]/\\&/g' <<<"$1")"; }

for name in "${names[@]}"; do
  start=${name%?}
  for style in unquoted double single; do
    case $style in
      unquoted) typed=$(typed_unquoted "$start") ;;
      double) typed=$(typed_in_double_quotes "$start") ;;
      single)
        [[ $start == *"'"* ]] && continue
        typed="'$start"
        ;;
    esac
    run_line "trellin-convert -p $typed" Tab
    expect_equal "[$name] typed as [$typed]" "$(printf '[-p]\n[%s]' "$name")" "$ran"
  done
done

# Listed for a choice, a name with "/" shows whole.
tmux -L "$socket" send-keys -l 'trellin-convert -p "'
tmux -L "$socket" send-keys Tab Tab
for i in $(seq 600); do
  listing=$(tmux -L "$socket" capture-pane -p)
  [[ $listing == *"RM (RealONE/RealPlayer)"* ]] && break
  sleep 0.05
done
expect_contains "listing" "$listing" "RM (RealONE/RealPlayer)"
tmux -L "$socket" send-keys C-c

finish
