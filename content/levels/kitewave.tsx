<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="kitewave" tilewidth="58" tileheight="58" tilecount="208" columns="16">
 <image source="../../build/release/level-tiles.png" width="928" height="754"/>
</tileset>
