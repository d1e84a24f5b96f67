<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="terrain" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="6" columns="3">
 <tileoffset x="0" y="4"/>
 <properties>
  <property name="biome" value="grass"/>
 </properties>
 <image source="../images/terrain.png" width="103" height="69"/>
 <tile id="1" type="Ground" probability="0.5">
  <properties>
   <property name="solid" type="bool" value="true"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="16" width="32" height="16"/>
   <object id="2" x="4" y="4">
    <polygon points="0,0 24,0 12,10"/>
   </object>
  </objectgroup>
 </tile>
 <tile id="4">
  <animation>
   <frame tileid="4" duration="100"/>
   <frame tileid="5" duration="250"/>
  </animation>
 </tile>
 <wangsets>
  <wangset name="grass" type="corner" tile="-1"/>
 </wangsets>
</tileset>
