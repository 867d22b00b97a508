#!/bin/sh
# Starts Rondara from the desktop menu. The game keeps its highscore file in the folder it runs
# in, so this gives it a folder of its own in the user's data folder instead of the home folder.
# A relative XDG_DATA_HOME is not valid and is passed over, as the XDG base directory rules say.
# The game lies beside this launcher, wherever the install put both.
set -eu

game=$(dirname -- "$(readlink -f -- "$0")")/Rondara

data_home=${XDG_DATA_HOME:-}
case $data_home in
/*) ;;
*) data_home=${HOME:?HOME is not set}/.local/share ;;
esac

mkdir -p -- "$data_home/rondara"
cd -- "$data_home/rondara"
exec "$game"
