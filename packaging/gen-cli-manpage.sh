#!/usr/bin/env bash
# Writes the manual page of tovex-cli from the program's own help texts, so that
# the page lists exactly the subcommands and options the program has.
# Usage: gen-cli-manpage.sh PATH-TO-TOVEX-CLI OUTPUT-FILE
set -euo pipefail
cli=$1
out=$2
version=$("$cli" --version | awk '{print $2}')
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TOVEX_HOME="$tmp"   # the help must not depend on, or create, a user's data folder

# Text as roff: backslashes escaped, lines starting with . or ' protected.
roff() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }

commands=$("$cli" --help | awk '/^Commands:/ {on = 1; next} on && /^  [a-z]/ {print $1} on && /^$/ {on = 0}')

{
  cat <<HEAD
.TH TOVEX-CLI 1 "" "tovex-cli $version" "User Commands"
.SH NAME
tovex-cli \\- calendar, chart and case-database engine of Tovex on the command line
.SH SYNOPSIS
.B tovex-cli
.RB [ \\-\\-data
.IR DIR ]
.I COMMAND
.RI [ ARGS ...]
.br
.B tovex-cli
.I COMMAND
.B \\-\\-help
.br
.B tovex-cli \\-\\-version
.SH DESCRIPTION
.B tovex-cli
gives scripts the engine of the desktop program
.BR tovex (1):
solar terms, lunar dates and the four pillars from 4713 BC to AD 9999, natal and flow
charts with their reports, the reading of birth data from free text and quick codes, the
search from four pillars to dates, and the case database.
.PP
The overview the program prints with
.BR \\-\\-help :
.PP
.nf
HEAD
  "$cli" --help | roff
  echo ".fi"
  echo ".SH COMMANDS"
  for c in $commands; do
    echo ".SS $c"
    echo ".nf"
    "$cli" "$c" --help | roff
    echo ".fi"
  done
  cat <<'TAIL'
.SH DATES AND YEARS
Years are written as users read them: there is no year 0, and
.B \-120\-03\-05
is a date of 120 BC. Dates before 1582\-10\-15 are Julian-calendar dates; later ones are
Gregorian. Clock times are Beijing time unless a command says otherwise.
.SH EXIT STATUS
.TP
.B 0
Success.
.TP
.B 1
The command could not be carried out (an impossible date, a database that cannot be
opened or written, a file that cannot be read); the reason is printed on standard error.
.TP
.B 2
Words on the command line were not understood (an unknown command or option, a
missing or malformed value).
.SH ENVIRONMENT
.TP
.B TOVEX_HOME
The data folder, when
.B \-\-data
is not given.
.TP
.B XDG_DATA_HOME
The data folder is
.I $XDG_DATA_HOME/tovex
(usually
.IR ~/.local/share/tovex )
when neither
.B \-\-data
nor
.B TOVEX_HOME
names one and the folder of the executable holds no
.I dat
folder.
.SH FILES
Inside the data folder:
.TP
.I dat/set.ini
Chart settings (section
.BR set ),
used for every option not given on the command line.
.TP
.I dat/Tovex.db
The case database (SQLite).
.TP
.I Tovex_f/*.rtf
The comment files of the cases (RTF).
.TP
.IR dat/dili.ini ", " dat/address.ini
Provinces, cities and coordinates; place names read from free text.
.TP
.I dat/corpus.txt
Optional additions to the classical texts the reports quote.
.PP
Settings and comment files are GBK-encoded, as in existing installations. A missing data
folder is created and filled with the shipped place lists and skins.
.SH EXAMPLES
The solar terms of 2024:
.PP
.RS
.B tovex\-cli terms 2024
.RE
.PP
The lunar date and the four pillars of a moment:
.PP
.RS
.B tovex\-cli lunar 2024\-02\-10
.br
.B tovex\-cli pillars """2024\-02\-04 16:27"""
.RE
.PP
A natal chart as JSON, and the dates that carry four pillars:
.PP
.RS
.B tovex\-cli chart \-\-date 1980\-05\-12 \-\-time 08:30 \-\-sex m \-\-format json
.br
.B tovex\-cli find\-pillars 甲辰 丙寅 戊戌 庚申 \-\-count 3
.RE
.PP
Store a case in a data folder of its own, then back the database up:
.PP
.RS
.B tovex\-cli \-\-data ~/readings cases add \-\-date 1980\-05\-12 \-\-time 08:30 \-\-sex m \-\-name 张三
.br
.B tovex\-cli \-\-data ~/readings cases backup ~/backups
.RE
.SH SEE ALSO
.BR tovex (1)
TAIL
} > "$out"
