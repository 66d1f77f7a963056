lm=3
1 2
3 4

5 6
IMAGE=C:\photos\gor_f_01.jpg
Id = spec one
SCALE=0.5
COMMENT=first
  more
LM = 3
7 8
9	10
 11 12 
image=dir/m2.tif
Scale=2
