#!/usr/bin/env bash
# Makes a small channel in <folder>/Sample, and the settings with which the Castora in <folder> opens it. The other
# programs there get settings for pages of the channel's size, unless they have settings of their own.
set -euo pipefail
folder=$(realpath "$1")
sample=$folder/Sample
xml_sample=$(sed 's/&/\&amp;/g; s/</\&lt;/g; s/"/\&quot;/g' <<<"$sample")
mkdir -p "$sample"
echo "Making a sample channel in $sample"

# make_clip <name> <picture> <pitch>: twelve seconds with a soft chime.
make_clip() {
    local chime="0.2*exp(-2*mod(t,1.5))*sin(2*PI*$3*t)|0.2*exp(-2*mod(t+0.75,1.5))*sin(3*PI*$3*t)"
    ffmpeg -nostdin -v error -y -f lavfi -i "$2" -f lavfi -i "aevalsrc='$chime':s=48000" -t 12 -s 1280x720 \
        -vf scale=out_color_matrix=bt709 -colorspace bt709 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac \
        "$sample/$1.mp4"
}
# The four are made side by side; the first that fails stops the script once all have ended.
gradient="gradients=s=320x180:r=25:speed=0.02:seed=3:n=3"
encodes=()
make_clip "Good morning" "$gradient:c0=0x1b2a6b:c1=0xf2545b:c2=0xffc857" 440 & encodes+=($!)
make_clip "Into the detail" "mandelbrot=s=640x360:r=25:maxiter=200:end_scale=0.1" 330 & encodes+=($!)
make_clip "Coast and country" "$gradient:c0=0x03396c:c1=0x00a6a6:c2=0xbbe35b" 392 & encodes+=($!)
make_clip "Test card" "testsrc2=s=1280x720:r=25" 262 & encodes+=($!)
failed=0
for encode in "${encodes[@]}"; do
    wait "$encode" || failed=$?
done
((failed == 0)) || exit "$failed"

cat >"$sample/Lower third.kmy" <<'END'
<Layout Name="Lower third" Layer="1">
  <Effects><Fade Dur="400" /></Effects>
  <Obj_Rect X="80" Y="540" W="800" H="100"><Line Width="0" /><Face Color="E0101C30" /></Obj_Rect>
  <Obj_Rect X="80" Y="540" W="16" H="100"><Line Width="0" /><Face Color="FF3DDC6F" /></Obj_Rect>
  <Obj_Text Tag="Title" X="120" Y="554" Font="Arial" FSize="64">Title<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text>
</Layout>
END

cat >"$sample/Logo.kmy" <<'END'
<Layout Name="Logo">
  <Obj_Circle X="1110" Y="40" W="110" H="110"><Line Color="FFFFFFFF" Width="6" /><Face Color="C0101C30" /></Obj_Circle>
  <Obj_Text X="1121" Y="61" Font="Arial" FSize="60">C1<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text>
</Layout>
END

# A clip's whole name becomes its tag "Title".
cat >"$sample/Titles.qzpr" <<'END'
<FnP><Template name="Titles" separators="4" active="1"><Rule value="Title" chExtras="67" /></Template></FnP>
END

# clip <name> [attributes]
clip() {
    echo "<Clip File=\"$xml_sample/$1.mp4\" DurR=\"12000\" Vi=\"1280,720,25,1,1,1\" Ai=\"48000,2\" ${2:-}>" \
        "<InE><cg B=\"1000\" D=\"6000\" F=\"$xml_sample/Lower third.kmy\" P=\"1\" /></InE></Clip>"
}
cat >"$sample/Sample channel.qzpp" <<END
<Block lst_Name="Sample channel" Loop="-1">
  <Block lst_Name="Morning">
    <Note>Press Play. The channel runs in a loop.</Note>
    $(clip "Good morning")
    $(clip "Into the detail" 'TrimI="1000" TrimO="11000"')
    $(clip "Coast and country")
    <Event Event="1" DurR="1000" sMod="1" EPlane="1" />
    $(clip "Test card" 'SLogo="-1" TrimO="8000"')
  </Block>
  <Block lst_Name="Afternoon">
    $(clip "Coast and country")
    $(clip "Into the detail")
  </Block>
</Block>
END

cat >"$folder/Ombrix Ndi.ini" <<END
[Options]
Program.Channel.Name=Sample channel
Video Standard=HD720 p25
Last Program=$sample/Sample channel.qzpp
Folder Clips=$sample/
Folder Kly=$sample/
Folder Playlist=$sample/
Folder Program=$sample/
Check.Files.Interval=10
[FnP]
Target=$sample/Titles.qzpr
[Logo setup]
Master.On=1
Name_0=Channel logo
File_0=$sample/Logo.kmy
[Grip]
Main=250
[WindowsSize]
MAIN=1090, 660
END

# settings <file>: a program's settings from standard input, unless it has some already.
settings() {
    local file="$folder/$1"
    if [[ -e $file ]]; then
        cat >/dev/null
    else
        cat >"$file"
    fi
}
settings Glyphon.ini <<END
[Options]
World_nCX=1280
World_nCY=720
World_nAX=16
World_nAY=9
Zoom=60
Default KLY Folder=$sample/
END
settings Config.cfg <<END
[Output]
Video Standard=HD720 p25
END
settings Probexa.ini <<END
[Options]
Folder Clips=$sample/
END
